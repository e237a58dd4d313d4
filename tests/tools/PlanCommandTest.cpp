/*
 * Drives the plan subcommands of kivtool: make, show, convert, wind and autoroute, the last with
 * navaids or along airways. A fixture writes two BGL files and a test builds its plan from them,
 * or from the imported demo data in the derived fixture. Later commands read the plan file the
 * earlier ones wrote, so a failed step ends the test where the rest depends on it. Results are
 * checked by decoding the plan file's bytes, by splitting the printed list into cells, and by
 * rebuilding the expected route text and matching its legs with the imported airway segments.
 */
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "platform/TextLines.h"
#include "support/BglFixtures.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

namespace kiv {
namespace {

using namespace test;

class KivtoolPlan : public ::testing::Test {
protected:
    // ASSERT in SetUp keeps the test body from running when a fixture file could not be written.
    void SetUp() override {
        ASSERT_TRUE(ClassicFixture().Write(classic));
        ASSERT_TRUE(AfdFixture().Write(afd));
    }
    ProcessResult Kivtool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--home", home.path()});
        return RunProcess(KIVTOOL_PATH, arguments);
    }
    // Copies the bytes because a number in a plan need not be aligned. A position past the end
    // gives 0, so an empty or missing plan reads as one with no entries instead of reading outside
    // the string.
    static int32_t Int32At(const std::string& bytes, size_t at) {
        int32_t value = 0;
        if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    // The type and ident of every entry of one of our plan files.
    static std::vector<std::string> Waypoints(const std::string& bytes) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < Int32At(bytes, 4); ++i) {
            // The count stands at byte 4 and entries of 453 bytes start at byte 8, so entry 2
            // begins at 8 + 2 * 453 = 914.
            const size_t at = 8 + static_cast<size_t>(i) * 453;
            // Stops at an entry that is cut off, so a count larger than the file gives a shorter
            // list and the comparison fails without a read past the end.
            if (at + 453 > bytes.size()) break;
            // The type is the entry's first number and the ident a NUL-terminated text 36 bytes
            // in, which gives strings such as "3 SEA".
            out.push_back(std::to_string(Int32At(bytes, at)) + " " +
                          std::string(bytes.c_str() + at + 36));
        }
        return out;
    }
    // The cells of the printed list's rows, each line split at its tabs.
    static std::vector<std::vector<std::string>> ListRows(const std::string& printed) {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : SplitLines(printed)) {
            // Each line starts with one empty cell and each tab opens another, so empty cells are
            // kept: a, tab, tab, b gives three cells. The tests rely on this, since they address
            // columns by number.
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
    // These paths come from work, so work must stay declared above them: members are initialised
    // in the order of their declaration.
    const std::string classic = work.File("classic.bgl");
    const std::string afd = work.File("afd.bgl");
};

TEST_F(KivtoolPlan, MakeShowAndConvertToEveryFormat) {
    const std::string plan = work.File("p.pln");
    // The waypoints use the forms the command knows: a bare ident to look up, an ident with a
    // position, and gps with a position for a fix that is in no database.
    ProcessResult run = Kivtool({"plan", "make", plan, "KSEA", "SEA@47.435,-122.31",
                                 "gps@47.25,-122.125", "NOL", "KSEA", "--bgl", afd});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = work.Read("p.pln");
    EXPECT_EQ(Int32At(bytes, 0), 10020);
    // Type 4 is an airport, 3 a VOR, 9 a GPS fix and 1 an NDB. The fix was given no ident and gets
    // 1.
    EXPECT_EQ(Waypoints(bytes),
              (std::vector<std::string>{"4 KSEA", "3 SEA", "9 1", "1 NOL", "4 KSEA"}));

    run = Kivtool({"plan", "show", plan, "--bgl", afd});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // rfind with position 0 looks at the start of the text alone, so this and the similar checks
    // below mean "begins with".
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
    // The longitude is in degrees and minutes: 18.54 / 60 is 0.309, so this is 122.309 degrees
    // west.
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
    // This plan does not have an airport at both ends, which the sbp case below needs; otherwise
    // it is a plan the tool can read.
    ASSERT_EQ(
        Kivtool({"plan", "make", plan, "SEA@47.435,-122.31", "NOLLA", "--bgl", classic}).exitCode,
        0);
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
        // Name of the file that must not appear. It is empty for the wind cases, which are given
        // no output file, and the loop then skips that check.
        const char* unwritten;
    };
    // Some inputs exist but are of the wrong kind: a BGL file read as a plan, and a Kiv plan read
    // as SFP. Others are out of range: latitude 95, wind direction 400 and row 7 of a three-row
    // plan at most.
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
    // lastCraft names the section of the current aircraft, so runs without --aircraft use Slow and
    // its 4000; --aircraft Fast picks the other section and 25000.
    home.Write("kiv.ini", "[Plan]\r\nlastCraft=Slow\r\n[Slow]\r\ncruisealtitude=4000\r\n"
                          "[Fast]\r\ncruisealtitude=25000\r\ncruisespeed=400\r\n");
    const std::string plan = work.File("p.pln");
    ASSERT_EQ(Kivtool({"plan", "make", plan, "SEA@47.435,-122.31", "NOLLA", "SY", "--bgl", classic})
                  .exitCode,
              0);
    // Wind is written speed first, then direction: 20/270 fills column 12 with 20 and column 13,
    // headed Wind Dir, with 270.
    ProcessResult run = Kivtool({"plan", "wind", plan, "--all", "20/270", "--bgl", classic});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto rows = ListRows(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out; // the header and three waypoints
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
    // --row counts waypoints from 0 while rows[0] is the header, so row 1 is rows[2]. The waypoint
    // before it shows no wind: the 20/270 of the earlier run, which had no --out, did not carry
    // over.
    EXPECT_EQ(rows[1].at(12), "0");
    EXPECT_EQ(rows[2].at(12), "35");
    EXPECT_EQ(rows[2].at(13), "90");
    EXPECT_EQ(rows[2].at(11), "25000");
    EXPECT_EQ(Waypoints(work.Read("w.pln")).size(), 3u);
}

TEST_F(KivtoolPlan, AutorouteFillsTheLegWithVorsAndFixes) {
    const std::string plan = work.File("p.pln");
    // Both ends lie on one meridian 2.5 degrees apart, about 150 nm, which leaves room for several
    // waypoints at an ideal spacing of 40 nm.
    ASSERT_EQ(
        Kivtool({"plan", "make", plan, "gps@46.0,-122.3", "gps@48.5,-122.3", "--bgl", classic})
            .exitCode,
        0);
    ProcessResult run = Kivtool({"plan", "autoroute", plan, work.File("r.pln"), "--use", "vor",
                                 "--ideal-nm", "40", "--bgl", classic});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> routed = Waypoints(work.Read("r.pln"));
    // The plan had two entries, so more than two means that the auto-route put something between
    // them.
    ASSERT_GT(routed.size(), 2u);
    EXPECT_NE(std::find(routed.begin(), routed.end(), "3 SEA"), routed.end());

    run = Kivtool({"plan", "autoroute", plan, work.File("n.pln"), "--use", "ndb", "--ideal-nm",
                   "40", "--no-gps-fixes", "--bgl", classic});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The plan's own ends are GPS fixes, so type 9 has to be accepted beside the NDB's 1. A VOR,
    // type 3, would fail here.
    for (const std::string& waypoint : Waypoints(work.Read("n.pln")))
        EXPECT_TRUE(waypoint.rfind("1 ", 0) == 0 || waypoint.rfind("9 ", 0) == 0) << waypoint;

    run = Kivtool({"plan", "autoroute", plan, work.File("z.pln"), "--row", "0", "--bgl", classic});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(FileExists(work.File("z.pln")));
}

// The shipped demo, imported as "kivtool import-navdata data/demo" does.
class KivtoolAirways : public KivtoolPlan {
protected:
    // The override has to call the base SetUp itself, as C++ does not. The import fills this
    // test's own home, after which Demo.lst can be named by the commands that follow.
    void SetUp() override {
        KivtoolPlan::SetUp();
        const ProcessResult run =
            Kivtool({"import-navdata", DataDirectory() + "/demo", "--list", "Demo.lst"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(Kivtool({"plan", "make", plan, "KSEA", "KPDX", "--list", "Demo.lst"}).exitCode,
                  0);
    }
    // Routes the fixture's plan along airways into the given file. --airways is in each call, so
    // options that exclude it can be tested by passing them here.
    ProcessResult Route(std::vector<std::string> options, const std::string& out) {
        std::vector<std::string> arguments = {"plan",      "autoroute", plan,      work.File(out),
                                              "--airways", "--list",    "Demo.lst"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return Kivtool(arguments);
    }
    struct Entry {
        std::string ident, airway;
        double lat, lon;
    };
    // Each entry's ident, position and the airway in its reserved bytes.
    static std::vector<Entry> Entries(const std::string& bytes) {
        std::vector<Entry> out;
        for (int32_t i = 0; i < Int32At(bytes, 4); ++i) {
            const size_t at = 8 + static_cast<size_t>(i) * 453;
            if (at + 453 > bytes.size()) break;
            Entry e;
            e.ident = std::string(bytes.c_str() + at + 36);
            // The airway field is 12 bytes long and may be full without a closing NUL; strnlen
            // keeps the read from running on into the bytes after it.
            e.airway = std::string(bytes.c_str() + at + 185, strnlen(bytes.c_str() + at + 185, 12));
            // Latitude and longitude are doubles at bytes 4 and 12 of the entry, copied out
            // because they need not be aligned there.
            std::memcpy(&e.lat, bytes.data() + at + 4, 8);
            std::memcpy(&e.lon, bytes.data() + at + 12, 8);
            out.push_back(e);
        }
        return out;
    }
    // The route text of the entries written out from the rule: the first
    // ident, then per leg its airway (once for a run on it) and the ident.
    static std::string RouteText(const std::vector<Entry>& entries) {
        // Needs at least one entry. For A, B on V1, C on V1 and D direct, B is skipped because V1
        // goes on, C adds " V1 C" and D adds " D", giving "A V1 C D".
        std::string text = entries.front().ident;
        for (size_t k = 1; k < entries.size(); ++k) {
            const std::string& airway = entries[k].airway;
            const bool runGoesOn = k + 1 < entries.size() && entries[k + 1].airway == airway;
            // An empty airway never counts as a run, so two direct legs in a row still name both
            // idents.
            if (!airway.empty() && runGoesOn) continue;
            text += (airway.empty() ? "" : " " + airway) + " " + entries[k].ident;
        }
        return text;
    }
    // Every leg on an airway is a segment of Demo.rt's of that name.
    void ExpectLegsOnSegments(const std::vector<Entry>& entries) {
        struct Segment {
            std::string airway;
            double lat1, lon1, lat2, lon2;
        };
        std::vector<Segment> segments;
        for (const std::string& line : SplitLines(home.Read("Demo.rt"))) {
            std::istringstream words(line);
            Segment s;
            // Lines that do not hold a name and four numbers are passed over, so other text in the
            // file does no harm.
            if (words >> s.airway >> s.lat1 >> s.lon1 >> s.lat2 >> s.lon2) segments.push_back(s);
        }
        // Guards against a format change that would leave few segments parsed. A failed ASSERT
        // leaves this method but not the calling test, which then goes on to its next check.
        ASSERT_GT(segments.size(), 800u);
        const auto near = [](const Entry& e, double lat, double lon) {
            // The tolerance allows for rounding between the two files: 0.002 degrees of latitude
            // is 0.12 nm.
            return std::fabs(e.lat - lat) < 0.002 && std::fabs(e.lon - lon) < 0.002;
        };
        for (size_t k = 1; k < entries.size(); ++k) {
            if (entries[k].airway.empty()) continue;
            const Entry &p = entries[k - 1], &q = entries[k];
            bool found = false;
            // A segment is stored once but may be flown either way, so both orders of its ends are
            // tried.
            for (const Segment& s : segments)
                found = found || (s.airway == q.airway &&
                                  ((near(p, s.lat1, s.lon1) && near(q, s.lat2, s.lon2)) ||
                                   (near(q, s.lat1, s.lon1) && near(p, s.lat2, s.lon2))));
            EXPECT_TRUE(found) << p.ident << " " << q.airway << " " << q.ident;
        }
    }

    const std::string plan = work.File("p.pln");
};

TEST_F(KivtoolAirways, RoutesSeattleToPortlandByAirwaysAndPrintsTheRoute) {
    const ProcessResult run = Route({}, "a.pln");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = SplitLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    const std::vector<Entry> entries = Entries(work.Read("a.pln"));
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries.front().ident, "KSEA");
    EXPECT_EQ(entries.back().ident, "KPDX");
    EXPECT_EQ(lines[0], RouteText(entries));
    // An entry's airway belongs to the leg that leads to it, and no leg leads to the first one.
    EXPECT_EQ(entries.front().airway, "");
    int onAirways = 0;
    for (const Entry& e : entries) onAirways += e.airway.empty() ? 0 : 1;
    EXPECT_GT(onAirways, 0);
    ExpectLegsOnSegments(entries);
    // 112.2 nm direct, as the plain auto-route's plan measures it; the
    // airways cannot be shorter.
    double routeNm = 0, directNm = 0;
    ASSERT_EQ(
        std::sscanf(lines[1].c_str(), "%lf nm by airways, %lf nm direct", &routeNm, &directNm), 2)
        << lines[1];
    // Exact comparison works because the printed 112.2 and the literal are the same decimal text
    // turned into a double.
    EXPECT_EQ(directNm, 112.2);
    EXPECT_GE(routeNm, directNm);
    EXPECT_LT(routeNm, 125.0) << "no longer than the plain auto-route's 121.7 nm, give or take";

    // The plan shows it with its airways.
    const ProcessResult shown = Kivtool({"plan", "show", work.File("a.pln"), "--list", "Demo.lst"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("Airway"), std::string::npos) << shown.out;
}

TEST_F(KivtoolAirways, PrefixesChooseTheAirways) {
    struct Case {
        const char* prefixes;
        std::vector<char> letters;
    };
    // low and high are names for groups of airway letters, while V is a prefix given directly; the
    // loop below checks the first letter of each airway used.
    for (const auto& [prefixes, letters] :
         {Case{"low", {'V', 'T'}}, Case{"high", {'J', 'Q', 'U'}}, Case{"V", {'V'}}}) {
        // This output is the fixture's own plan file, so the second and third cases start from the
        // route that the case before them wrote.
        const ProcessResult run = Route({"--prefixes", prefixes}, "p.pln");
        ASSERT_EQ(run.exitCode, 0) << prefixes << ": " << run.err;
        const std::vector<Entry> entries = Entries(work.Read("p.pln"));
        for (const Entry& e : entries) {
            if (e.airway.empty()) continue;
            EXPECT_NE(std::find(letters.begin(), letters.end(), e.airway[0]), letters.end())
                << prefixes << ": " << e.airway;
        }
        EXPECT_EQ(SplitLines(run.out).at(0), RouteText(entries)) << prefixes;
        ExpectLegsOnSegments(entries);
    }
}

TEST_F(KivtoolAirways, NoRouteSaysSoAndWritesNothing) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--prefixes", "Q"}, {"--radius-nm", "0.5"}}) {
        const ProcessResult run = Route(options, "none.pln");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("No airway route found between KSEA and KPDX"), std::string::npos)
            << run.err;
        EXPECT_FALSE(FileExists(work.File("none.pln")));
    }
}

TEST_F(KivtoolAirways, RoutesFromTheRowGiven) {
    const std::string three = work.File("three.pln");
    ASSERT_EQ(
        Kivtool({"plan", "make", three, "KSEA", "OLM", "KPDX", "--list", "Demo.lst"}).exitCode, 0);
    // Rows: KSEA, top of climb, OLM, ...: from OLM's row to the last.
    const ProcessResult run = Kivtool({"plan", "autoroute", three, work.File("r.pln"), "--airways",
                                       "--from-row", "2", "--list", "Demo.lst"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Entry> entries = Entries(work.Read("r.pln"));
    // KSEA, OLM and KPDX were there already; a fourth entry shows that the airway route added at
    // least one point.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[0].ident, "KSEA");
    EXPECT_EQ(entries[1].ident, "OLM");
    EXPECT_EQ(entries[1].airway, "") << "the leg to OLM stays direct";
    EXPECT_EQ(SplitLines(run.out).at(0).rfind("OLM ", 0), 0u) << run.out;
    // The printed route starts at OLM, so KSEA is dropped before the text is rebuilt.
    std::vector<Entry> way(entries.begin() + 1, entries.end());
    EXPECT_EQ(SplitLines(run.out).at(0), RouteText(way));
}

TEST_F(KivtoolAirways, RefusesOptionsThatDoNotFit) {
    // The first six are bad values: an empty prefix, or a radius that is not a positive finite
    // number. The next four belong to the auto-route without airways and do not go with --airways,
    // which Route passes. The last is a negative row.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--prefixes", "V,,J"},
                                                    {"--prefixes", ""},
                                                    {"--radius-nm", "0"},
                                                    {"--radius-nm", "-3"},
                                                    {"--radius-nm", "nan"},
                                                    {"--radius-nm", "inf"},
                                                    {"--ideal-nm", "40"},
                                                    {"--use", "vor"},
                                                    {"--no-gps-fixes"},
                                                    {"--row", "9"},
                                                    {"--from-row", "-1"}}) {
        const ProcessResult run = Route(options, "bad.pln");
        EXPECT_NE(run.exitCode, 0) << options[0];
        EXPECT_FALSE(FileExists(work.File("bad.pln"))) << options[0];
    }
    // The airway options want --airways.
    for (const char* option : {"--prefixes", "--radius-nm", "--from-row"}) {
        const ProcessResult run = Kivtool(
            {"plan", "autoroute", plan, work.File("bad.pln"), option, "1", "--list", "Demo.lst"});
        EXPECT_NE(run.exitCode, 0) << option;
        EXPECT_FALSE(FileExists(work.File("bad.pln"))) << option;
    }
}

TEST_F(KivtoolPlan, ImportsAnOldPlanWithItsSceneryList) {
    // The old plan's last line is the path of the BGL file, so the conversion is given neither
    // --bgl nor --list.
    work.Write("old.pln", "3\r\n3 -1 47.25 -121.5 0\r\n" + afd + "\r\n");
    const ProcessResult run = Kivtool({"plan", "convert", work.File("old.pln"),
                                       work.File("new.pln"), "--from", "kiv1", "--to", "kiv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> waypoints = Waypoints(work.Read("new.pln"));
    ASSERT_EQ(waypoints.size(), 3u);
    // The middle entry comes back as type 9, a GPS fix.
    EXPECT_EQ(waypoints[1].rfind("9 ", 0), 0u) << waypoints[1];
}

} // namespace
} // namespace kiv
