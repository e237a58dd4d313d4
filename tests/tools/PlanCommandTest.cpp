/*
 * Runs kivtool's plan subcommands as child processes and checks exit codes, messages, printed
 * lists and the plan files themselves. Each test gets fresh folders and two BGL fixtures to
 * resolve idents from. Binary plans are compared through Waypoints, which reduces an entry to its
 * type and ident, and the lists printed by the wind command through ListRows, which splits them
 * into cells. The commands pass plans on as files, so a step that reads one must follow the step
 * that wrote it.
 */
#include "platform/Files.h"
#include "platform/TextLines.h"
#include "support/BglFixtures.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class KivtoolPlan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ClassicFixture().Write(classic));
        ASSERT_TRUE(AfdFixture().Write(afd));
    }
    ProcessResult Kivtool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--home", home.path()});
        return RunProcess(KIVTOOL_PATH, arguments);
    }
    static int32_t Int32At(const std::string& bytes, size_t at) {
        // Reading beyond the end yields 0 instead of touching memory outside the string, so a
        // truncated file shows up as a failed comparison. memcpy is used because the offset need
        // not be aligned: entries are 453 bytes apart.
        int32_t value = 0;
        if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    // The type and ident of every entry of one of our plan files.
    static std::vector<std::string> Waypoints(const std::string& bytes) {
        std::vector<std::string> out;
        // The count sits at byte 4 and the entries start at byte 8, 453 bytes each, with the type
        // first and a NUL-terminated ident 36 bytes in. Entry 2 starts at 8 + 2 * 453 = 914 and
        // its ident at 950. A count larger than the file holds ends the loop early, so the result
        // is then shorter than the count.
        for (int32_t i = 0; i < Int32At(bytes, 4); ++i) {
            const size_t at = 8 + static_cast<size_t>(i) * 453;
            if (at + 453 > bytes.size()) break;
            out.push_back(std::to_string(Int32At(bytes, at)) + " " +
                          std::string(bytes.c_str() + at + 36));
        }
        return out;
    }
    // The cells of the printed list's rows, each line split at its tabs.
    static std::vector<std::vector<std::string>> ListRows(const std::string& printed) {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : SplitLines(printed)) {
            // Starting with one empty cell keeps the column numbers right: a line with n tabs
            // gives n + 1 cells, so "a", tab, tab, "b" gives three with the middle one empty.
            std::vector<std::string> cells(1);
            for (char c : line) {
                if (c == '\t')
                    cells.emplace_back();
                else
                    cells.back().push_back(c);
            }
            rows.push_back(cells);
        }
        return rows;
    }

    TempDir home;
    TempDir work;
    // These initialisers call work.File, so work must stay declared above them.
    const std::string classic = work.File("classic.bgl");
    const std::string afd = work.File("afd.bgl");
};

TEST_F(KivtoolPlan, MakeShowAndConvertToEveryFormat) {
    const std::string plan = work.File("p.pln");
    ProcessResult run = Kivtool({"plan", "make", plan, "KSEA", "SEA@47.435,-122.31",
                                 "gps@47.25,-122.125", "NOL", "KSEA", "--bgl", afd});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = work.Read("p.pln");
    EXPECT_EQ(Int32At(bytes, 0), 10020);
    // The types seen here are 4 for an airport, 3 for a VOR, 9 for a GPS fix and 1 for an NDB; the
    // fix gets the ident 1.
    EXPECT_EQ(Waypoints(bytes),
              (std::vector<std::string>{"4 KSEA", "3 SEA", "9 1", "1 NOL", "4 KSEA"}));

    run = Kivtool({"plan", "show", plan, "--bgl", afd});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // rfind from position 0 can match only at the start, so a result of 0 means the text begins
    // with the given string.
    EXPECT_EQ(run.out.rfind("Seattle-Tacoma Intl to Seattle-Tacoma Intl\n\n---", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nSEATTLE                SEA    116.80 "), std::string::npos)
        << run.out;

    // The text export writes what show prints, with CR LF.
    run = Kivtool({"plan", "convert", plan, work.File("p.txt"), "--to", "txt", "--bgl", afd});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string shown = Kivtool({"plan", "show", plan, "--bgl", afd}).out;
    EXPECT_EQ(work.Read("p.txt"), ToCrLf(shown));

    for (const char* format : {"sbp", "prg", "sfp", "kiv", "fs", "rc"}) {
        const std::string out = work.File(std::string("p.") + format);
        run = Kivtool({"plan", "convert", plan, out, "--to", format, "--bgl", afd});
        EXPECT_EQ(run.exitCode, 0) << format << run.err;
        EXPECT_TRUE(FileExists(out)) << format;
    }
    EXPECT_EQ(work.Read("p.sbp").rfind("KSEA:KSEA:140\r\nV:SEA:", 0), 0u) << work.Read("p.sbp");
    // The longitude is written as degrees and minutes: 18.54 / 60 = 0.309, so this is 122.309
    // degrees west.
    EXPECT_EQ(work.Read("p.prg").rfind("KSEA\r\nSeattle-Tacoma Intl\r\nW 122* 18.54m\r\n", 0), 0u)
        << work.Read("p.prg");
    EXPECT_EQ(Waypoints(work.Read("p.kiv")), Waypoints(bytes));

    EXPECT_EQ(work.Read("p.fs").rfind("[flightplan]\r\n", 0), 0u) << work.Read("p.fs");
    EXPECT_NE(work.Read("p.rc").find("KSEA"), std::string::npos) << work.Read("p.rc");

    // Back from the simulator's plan onto the same records (a GPS fix comes
    // back as the waypoint it was written as).
    run = Kivtool({"plan", "convert", work.File("p.fs"), work.File("fs.pln"), "--from", "fs",
                   "--to", "kiv", "--bgl", afd});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Waypoints(work.Read("fs.pln")),
              (std::vector<std::string>{"4 KSEA", "3 SEA", "13 1", "1 NOL", "4 KSEA"}));

    // Back from Super Flight Planner: the same waypoints, recreated in an empty database.
    run = Kivtool({"plan", "convert", work.File("p.sfp"), work.File("back.pln"), "--from", "sfp",
                   "--to", "kiv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Waypoints(work.Read("back.pln")), Waypoints(bytes));
}

TEST_F(KivtoolPlan, FailuresSayWhyAndWriteNothing) {
    const std::string plan = work.File("p.pln");
    // This plan does not run from airport to airport, which the sbp case below depends on.
    ASSERT_EQ(
        Kivtool({"plan", "make", plan, "SEA@47.435,-122.31", "NOLLA", "--bgl", classic}).exitCode,
        0);
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
        const char* unwritten;
    };
    // SEA@95,0 fails on a latitude beyond 90, 400/10 on a first number beyond 359, and row 7
    // because the plan has just two waypoints.
    const std::vector<Case> cases = {
        {{"plan", "convert", plan, work.File("x.sbp"), "--to", "sbp"},
         "The first and last items in the plan must be airports",
         "x.sbp"},
        {{"plan", "convert", plan, work.File("x.rc"), "--to", "nope"},
         "cannot write plans of the format nope",
         "x.rc"},
        {{"plan", "convert", work.File("none.pln"), work.File("x.txt"), "--to", "txt"},
         "Could not open",
         "x.txt"},
        {{"plan", "convert", classic, work.File("x.txt"), "--to", "txt"},
         "does not appear to be a valid Kiv plan",
         "x.txt"},
        {{"plan", "convert", plan, work.File("x.txt"), "--from", "sfp", "--to", "txt"},
         "does not appear to be a valid SFP plan",
         "x.txt"},
        {{"plan", "make", work.File("x.pln"), "NOSUCH", "--bgl", classic},
         "no navaid with the ident NOSUCH",
         "x.pln"},
        {{"plan", "make", work.File("x.pln"), "SEA@95,0", "--bgl", classic},
         "IDENT@LAT,LON",
         "x.pln"},
        {{"plan", "wind", plan, "--all", "400/10"}, "0 to 359", ""},
        {{"plan", "wind", plan, "--row", "7", "10/10"}, "is not a waypoint row", ""},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Kivtool(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (*c.unwritten != '\0') {
            EXPECT_FALSE(FileExists(work.File(c.unwritten))) << c.message;
        }
    }
}

TEST_F(KivtoolPlan, WindSetsAllOrOneRowAndTheAircraftComesFromKivIni) {
    // lastCraft names the section whose aircraft is used when --aircraft is absent; the two
    // altitudes differ so that the printed cells show which one was taken.
    home.Write("kiv.ini", "[Plan]\r\nlastCraft=Slow\r\n[Slow]\r\ncruisealtitude=4000\r\n"
                          "[Fast]\r\ncruisealtitude=25000\r\ncruisespeed=400\r\n");
    const std::string plan = work.File("p.pln");
    ASSERT_EQ(Kivtool({"plan", "make", plan, "SEA@47.435,-122.31", "NOLLA", "SY", "--bgl", classic})
                  .exitCode,
              0);
    ProcessResult run = Kivtool({"plan", "wind", plan, "--all", "20/270", "--bgl", classic});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto rows = ListRows(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out; // the header and three waypoints
    // at() throws on a missing column, so a short row fails the test instead of reading out of
    // bounds.
    EXPECT_EQ(rows[0].at(13), "Wind Dir");
    for (size_t r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].at(12), "20");
        EXPECT_EQ(rows[r].at(13), "270");
        EXPECT_EQ(rows[r].at(11), "4000"); // the current aircraft's cruise altitude
    }

    run = Kivtool({"plan", "wind", plan, "--row", "1", "35/90", "--aircraft", "Fast", "--bgl",
                   classic, "--out", work.File("w.pln")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rows = ListRows(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    // The earlier --all run left no wind behind in the plan: this row is back at 0. --row counts
    // from 0 while printed row 0 is the header, so --row 1 is rows[2].
    EXPECT_EQ(rows[1].at(12), "0");
    EXPECT_EQ(rows[2].at(12), "35");
    EXPECT_EQ(rows[2].at(13), "90");
    EXPECT_EQ(rows[2].at(11), "25000");
    EXPECT_EQ(Waypoints(work.Read("w.pln")).size(), 3u);
}

TEST_F(KivtoolPlan, AutorouteFillsTheLegWithVorsAndFixes) {
    const std::string plan = work.File("p.pln");
    // The ends lie 2.5 degrees apart on one meridian, 2.5 * 60 = 150 nautical miles, and SEA at
    // 47.435, -122.31 is almost on the line between them.
    ASSERT_EQ(
        Kivtool({"plan", "make", plan, "gps@46.0,-122.3", "gps@48.5,-122.3", "--bgl", classic})
            .exitCode,
        0);
    ProcessResult run = Kivtool({"plan", "autoroute", plan, work.File("r.pln"), "--use", "vor",
                                 "--ideal-nm", "40", "--bgl", classic});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> routed = Waypoints(work.Read("r.pln"));
    ASSERT_GT(routed.size(), 2u);
    EXPECT_NE(std::find(routed.begin(), routed.end(), "3 SEA"), routed.end());

    run = Kivtool({"plan", "autoroute", plan, work.File("n.pln"), "--use", "ndb", "--ideal-nm",
                   "40", "--no-gps-fixes", "--bgl", classic});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Type 9 is allowed despite --no-gps-fixes because both ends of the plan are GPS fixes
    // themselves.
    for (const std::string& waypoint : Waypoints(work.Read("n.pln")))
        EXPECT_TRUE(waypoint.rfind("1 ", 0) == 0 || waypoint.rfind("9 ", 0) == 0) << waypoint;

    run = Kivtool({"plan", "autoroute", plan, work.File("z.pln"), "--row", "0", "--bgl", classic});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(FileExists(work.File("z.pln")));
}

TEST_F(KivtoolPlan, ImportsAnOldPlanWithItsSceneryList) {
    // No --bgl is given to the conversion; the scenery comes from the path on the plan's last
    // line. The entry with a position of its own, 47.25 -121.5, becomes the GPS fix in the middle.
    work.Write("old.pln", "3\r\n3 -1 47.25 -121.5 0\r\n" + afd + "\r\n");
    const ProcessResult run = Kivtool({"plan", "convert", work.File("old.pln"),
                                       work.File("new.pln"), "--from", "kiv1", "--to", "kiv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> waypoints = Waypoints(work.Read("new.pln"));
    ASSERT_EQ(waypoints.size(), 3u);
    EXPECT_EQ(waypoints[1].rfind("9 ", 0), 0u) << waypoints[1];
}

} // namespace
} // namespace kiv
