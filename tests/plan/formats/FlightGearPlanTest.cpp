/*
 * Tests writing a plan table as a FlightGear flight plan and reading such files back into a route.
 * Export works from the table's rows, while import matches the file's waypoints to the document's
 * records, adds records for those it can't match, then replaces the route and refreshes the table.
 * The tests compare the output with a golden file, follow a plan through both directions, and feed
 * in damaged, oversized and unusual files. A failed import has to leave route, records and file
 * name as they were.
 */
#include "plan/formats/FlightGearPlan.h"

#include "export/GoldenFile.h"
#include "plan/formats/FsPlanFixture.h"
#include "plan/formats/PlanFormats.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

class FlightGearPlanTest : public FsPlanFixture {
protected:
    FlightGearPlanTest() {
        // The empty ident and the quotes, ampersand and angle brackets in the name make this
        // record the test of XML escaping. The type indexes are rebuilt so that an import can find
        // it again.
        rd = AddFull(NavaidType::Waypoint, 45.8, -122.58, 0, 0, "", "R&D \"West\" <1>", 0, 0, 0);
        doc.RebuildTypeIndexes();
    }
    // KSEA's runway 16L, a TOC, SEA, LO, fix 1, OLD MILL, R&D, KPDX.
    void RunwayToPortlandTable() {
        AddRow(rw16L, 400);
        // This row stands for no record. It takes part in the export, but the round trip below
        // expects no route entry for it.
        AddPseudoRow(kTopOfClimbRow, 47.4, -122.3, 9000);
        AddRow(sea, 9000);
        AddRow(lo, 9500);
        AddRow(fix, 9000);
        AddRow(mill, 9000);
        AddRow(rd, 0);
        AddRow(kpdx, 29.5);
    }
    // EXPECT is used because GoogleTest's ASSERT macros can't be used in a function that returns a
    // value; after a failure the file is still read.
    std::string Export() {
        EXPECT_TRUE(ExportFlightGearPlan(doc, table, home.File("out.fgfp"))) << MessagesText();
        return home.Read("out.fgfp");
    }
    bool Import(const std::string& path) { return ImportFlightGearPlan(doc, plan, table, path); }
    // The importer takes a path, so the text goes through a file in the test's home folder.
    bool ImportText(const std::string& text) {
        home.Write("in.fgfp", text);
        return Import(home.File("in.fgfp"));
    }
    static std::string GoldenPath(const std::string& name) {
        return std::string(KIV_GOLDEN_DIR) + "/fgfp/" + name;
    }
    int rd;
};

TEST_F(FlightGearPlanTest, WritesTheEndsRunwayAndEveryWaypointEscaped) {
    RunwayToPortlandTable();
    EXPECT_EQ(Export(), Golden("fgfp/seattle-portland.fgfp"));
    EXPECT_TRUE(notifier.messages.empty()) << MessagesText();
}

TEST_F(FlightGearPlanTest, RefusesEndsThatAreNoAirportsAndWritesNothing) {
    AddRow(sea, 9000);
    AddRow(kpdx, 0);
    EXPECT_FALSE(ExportFlightGearPlan(doc, table, home.File("out.fgfp")));
    // The ends are checked before the output file is created, so a refusal leaves no empty file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(home.File("out.fgfp")));
    EXPECT_NE(MessagesText().find("must be airports"), std::string::npos) << MessagesText();
}

TEST_F(FlightGearPlanTest, ProposesDepartureDashDestinationFromTheEndAirports) {
    const PlanFormat& format = *FindPlanFormat("fgfp");
    RunwayToPortlandTable();
    EXPECT_EQ(format.propose(doc, table), std::string("KSEA-KPDX")) << "the runway's airport";
    // The last row, KPDX, is swapped for SEA, so the departure is still good and the destination
    // alone prevents a name.
    table.legs.pop_back();
    AddRow(sea, 0);
    EXPECT_EQ(format.propose(doc, table), std::string()) << "an end that is no airport: no name";
    EXPECT_TRUE(notifier.messages.empty()) << MessagesText();
}

TEST_F(FlightGearPlanTest, RoundTripGivesTheSameRouteWithoutNewRecords) {
    RunwayToPortlandTable();
    Export();
    const size_t before = doc.records.size();
    // Another route is put in first, so an import that did nothing could not pass.
    plan.planRoute = {kttd};
    ASSERT_TRUE(Import(home.File("out.fgfp"))) << MessagesText();
    // Eight rows went out and seven entries come back, the top of climb being the one left out.
    // The first is the runway again, not just KSEA.
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{rw16L, sea, lo, fix, mill, rd, kpdx}));
    EXPECT_EQ(doc.records.size(), before);
    // The table was refreshed from the new route.
    ASSERT_FALSE(table.legs.empty());
    // For a row that stands for a record, kind holds the record's index.
    EXPECT_EQ(table.legs.front().kind, rw16L);
}

TEST_F(FlightGearPlanTest, ReadsThePlanFlightGearSavesWithItsRunwayWaypoints) {
    ASSERT_TRUE(Import(GoldenPath("flightgear-saved.fgfp"))) << MessagesText();
    ASSERT_EQ(plan.planRoute.size(), 4u);
    // The third waypoint matches no known record, so its index is taken from the route and the
    // record behind it is checked field by field below.
    const int made = plan.planRoute[2];
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{rw16R, sea, made, rw10R}));
    const NavaidRecord& record = doc.records.at(static_cast<size_t>(made));
    EXPECT_EQ(record.type, NavaidType::Waypoint);
    // The ident is cut to its field; the name keeps it whole.
    EXPECT_STREQ(record.ident, "W122N");
    EXPECT_STREQ(record.name, "W122N046");
    EXPECT_DOUBLE_EQ(record.lat, 46.25);
    EXPECT_DOUBLE_EQ(record.lon, -122.25);
    // The file's altitude is in feet and the record's in metres: 8000 * 0.3048 = 2438.4, kept as
    // 2438.
    EXPECT_EQ(record.altitude, 2438); // 8000 ft
    EXPECT_EQ(doc.sourceFiles.at(static_cast<size_t>(record.fileIndex)), "unknown");
    // The new record has to be in the indexes too, or a later search would miss it.
    EXPECT_EQ(doc.FindNearest(46.25, -122.25, NavaidType::Waypoint), made);
}

TEST_F(FlightGearPlanTest, EndsNamedByTheirFlaggedWaypointsAndAirportsWithoutRunways) {
    ASSERT_TRUE(Import(GoldenPath("airports-as-wps.fgfp"))) << MessagesText();
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kttd, lo, ksea}));
}

TEST_F(FlightGearPlanTest, AnAirportTheDatabaseLacksIsLeftOutWithAMessage) {
    // The unknown departure does not fail the import: the route simply starts at the first
    // waypoint. The destination shows that blanks round an ident and its case don't matter.
    ASSERT_TRUE(ImportText("<PropertyList><departure><airport>ZZZZ</airport></departure>"
                           "<destination><airport> kpdx </airport></destination>"
                           "<route><wp><type>navaid</type><ident>SEA</ident>"
                           "<lat>47.25</lat><lon>-122.4</lon></wp></route></PropertyList>"));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{sea, kpdx}));
    EXPECT_NE(MessagesText().find("ZZZZ"), std::string::npos) << MessagesText();
}

TEST_F(FlightGearPlanTest, BadFilesSayWhyAndChangeNothing) {
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"", "Error parsing file"},
        {"<PropertyList><route><wp>", "Error parsing file"},
        {"<PropertyList><a></b></PropertyList>", "mismatched tag"},
        {"<flightplan><wpt/></flightplan>", "does not appear to be a FlightGear flight plan"},
        {"<PropertyList><route><wp><ident>X</ident><lat>1</lat></wp></route></PropertyList>",
         "waypoint 0 (X) has no valid position"},
        {"<PropertyList><route><wp><lat>91</lat><lon>0</lon></wp></route></PropertyList>",
         "no valid position"},
        {"<PropertyList><route><wp><lat>1</lat><lon>-180.5</lon></wp></route></PropertyList>",
         "no valid position"},
        {"<PropertyList><route><wp><lat>nan</lat><lon>2</lon></wp></route></PropertyList>",
         "no valid position"},
        {"<PropertyList><route><wp><lat>1e999</lat><lon>2</lon></wp></route></PropertyList>",
         "no valid position"},
    };
    // Route and file name are set afresh and the messages cleared for each case, so one that
    // changed something can't hide behind the next. The positions refused include a missing
    // longitude, values just out of range, a NaN and a number too large for a double.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        notifier.messages.clear();
        plan.planRoute = {ksea, kpdx};
        table.planFileName = "kept.pln";
        const size_t before = doc.records.size();
        EXPECT_FALSE(ImportText(c.text));
        EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{ksea, kpdx}));
        EXPECT_EQ(doc.records.size(), before);
        EXPECT_EQ(table.planFileName, "kept.pln");
        EXPECT_NE(MessagesText().find(c.said), std::string::npos) << MessagesText();
    }
    EXPECT_FALSE(Import(home.File("missing.fgfp")));
    EXPECT_NE(MessagesText().find("Could not open"), std::string::npos) << MessagesText();
}

TEST_F(FlightGearPlanTest, LongTextsAreCutAndTheRouteHeldToItsLimit) {
    std::string text = "<PropertyList><route>";
    const std::string longIdent(5000, 'Q');
    // Steps of 0.05 degrees keep the waypoints apart, so each one taken needs its own record, and
    // the last latitude, 39.95, is still valid.
    for (int i = 0; i < 600; ++i)
        text += "<wp><type>basic</type><ident>" + longIdent + "</ident><lat>" +
                std::to_string(10 + i * 0.05) + "</lat><lon>20</lon></wp>";
    text += "</route></PropertyList>";
    const size_t before = doc.records.size();
    ASSERT_TRUE(ImportText(text)) << MessagesText();
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    // Waypoints beyond the limit must not leave records behind that no route uses.
    EXPECT_EQ(doc.records.size() - before, kMaxRouteEntries);
    const NavaidRecord& first = doc.records.at(before);
    // strnlen stops at the end of the field, so the comparison holds even if the ident fills it
    // without a terminating zero.
    EXPECT_EQ(std::string(first.ident, strnlen(first.ident, sizeof first.ident)),
              longIdent.substr(0, strnlen(first.ident, sizeof first.ident)));
}

TEST_F(FlightGearPlanTest, ReadingStopsAtThePlansLimitAndSaysSo) {
    // Far more wps than a plan holds, and after them text that is no XML at
    // all: reading stops at the limit, so it never gets there.
    std::string text = "<PropertyList><route>";
    // The latitudes run from 10 to just under 11, so every waypoint has a valid position and the
    // limit alone ends the reading.
    for (int i = 0; i < 100000; ++i)
        text += "<wp><lat>" + std::to_string(10 + i * 1e-5) + "</lat><lon>20</lon></wp>";
    text += "<<< not XML";
    // A notifier of its own keeps messages from this direct call out of the text checked after the
    // import below.
    RecordingNotifier quiet;
    bool cut = false;
    const std::optional<FlightGearRoute> route = ReadFlightGearPlan(text, "big.fgfp", quiet, &cut);
    ASSERT_TRUE(route) << (quiet.messages.empty() ? "" : quiet.messages[0].text);
    EXPECT_TRUE(cut);
    EXPECT_EQ(route->waypoints.size(), kMaxRouteEntries);

    // The same text now goes through the whole import, which succeeds with the shortened route.
    // Position 0 means the warning is the first thing said.
    ASSERT_TRUE(ImportText(text)) << MessagesText();
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    EXPECT_EQ(MessagesText().find("Too many nav-aids in plan"), 0u) << MessagesText();
}

TEST_F(FlightGearPlanTest, MillionsOfEmptyWaypointsAreRefusedAfterThePlansLimit) {
    std::string text = "<PropertyList><route>";
    for (int i = 0; i < 1000000; ++i) text += "<wp/>";
    text += "</route></PropertyList>";
    RecordingNotifier quiet;
    bool cut = false;
    EXPECT_FALSE(ReadFlightGearPlan(text, "empty.fgfp", quiet, &cut));
    // One message about the first bad waypoint, not one for each. The assertion also guards the
    // access to element 0 below.
    ASSERT_EQ(quiet.messages.size(), 1u);
    EXPECT_EQ(quiet.messages[0].text, "empty.fgfp\nwaypoint 0 () has no valid position");
}

TEST_F(FlightGearPlanTest, IsOneEntryOfTheFormatTableBothWays) {
    const PlanFormat* format = FindPlanFormat("fgfp");
    ASSERT_NE(format, nullptr);
    // The table must hold these very functions, so the tests that call them directly also cover
    // the format found by name.
    EXPECT_EQ(format->exporter, &ExportFlightGearPlan);
    EXPECT_EQ(format->importer, &ImportFlightGearPlan);
    EXPECT_NE(PlanFormatNames(true).find("fgfp"), std::string::npos);
    EXPECT_NE(PlanFormatNames(false).find("fgfp"), std::string::npos);
}

} // namespace
} // namespace kiv::test
