/*
 * These tests write plan texts to a temporary file, run ImportFsPlan on it and look at the four
 * things it may change: the database records, the route, the details and the open plan window. A
 * waypoint is first looked for in the database, and a record is made only when none matches, so
 * many tests compare the record count before and after. Other tests send a table through
 * ExportFsPlan and back to show what survives the trip. Failed imports must leave the route, the
 * record count and the details exactly as they were.
 */
#include "plan/formats/FsPlanImport.h"

#include "plan/formats/FsPlanExport.h"
#include "plan/formats/FsPlanFixture.h"
#include "plan/formats/FsPlanTexts.h"
#include "platform/CLocaleText.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

// An FS2002 plan as the simulator writes it: CR LF, the short waypoint
// layout, and empty alternate lines.
constexpr const char* kFs2002Plan =
    "[flightplan]\r\n"
    "title=KSEA to KPDX\r\n"
    "description=KSEA, KPDX\r\n"
    "type=IFR\r\n"
    "routetype=1\r\n"
    "cruising_altitude=11000\r\n"
    "departure_id=KSEA, N47* 30.00', W122* 15.00', +000400.26\r\n"
    "departure_position=16L\r\n"
    "destination_id=KPDX, N45* 30.00', W122* 30.00', +000029.53\r\n"
    "alternate_id=\r\n"
    "departure_name=Seattle-Tacoma Intl\r\n"
    "destination_name=Portland Intl\r\n"
    "alternate_name=\r\n"
    "waypoint.0=KSEA, A, N47* 30.00', W122* 15.00', +000400.26,\r\n"
    "waypoint.1=SEA, V, N47* 15.01', W122* 24.01', +000000.00,\r\n"
    "waypoint.2=LO, N, N46* 45.00', W122* 45.00', +000000.00,\r\n"
    "waypoint.3=KPDX, A, N45* 30.00', W122* 30.00', +000029.53,\r\n";

// An FS2004 plan: the long layout with region fields, an intersection the
// database does not know, and an alternate.
constexpr const char* kFs2004Plan =
    "[flightplan]\r\n"
    "AppVersion=9.0.30612\r\n"
    "title=KSEA to KPDX\r\n"
    "description=KSEA, KPDX\r\n"
    "type=IFR\r\n"
    "routetype=3\r\n"
    "cruising_altitude=7000\r\n"
    "departure_id=KSEA, N47* 30.00', W122* 15.00', +000400.26\r\n"
    "departure_position=16L\r\n"
    "destination_id=KPDX, N45* 30.00', W122* 30.00', +000029.53\r\n"
    "alternate_id=KBFI, N47* 31.80', W122* 18.00', +000021.00\r\n"
    "departure_name=Seattle-Tacoma Intl\r\n"
    "destination_name=Portland Intl\r\n"
    "alternate_name=Boeing Field\r\n"
    "waypoint.0=, KSEA, , KSEA, A, N47* 30.00', W122* 15.00', +000400.26,\r\n"
    "waypoint.1=K1, SEA, , SEA, V, N47* 15.00', W122* 24.00', +000000.00,\r\n"
    "waypoint.2=K1, ADLER, , ADLER, I, N46* 30.00', W122* 30.00', +000000.00,\r\n"
    "waypoint.3=, KPDX, , KPDX, A, N45* 30.00', W122* 30.00', +000029.53,\r\n";

class FsPlanImportTest : public FsPlanFixture {
protected:
    // Overwrites in.pln each time, so a test can import several texts in turn. The document, the
    // plan, the details and the notifier's messages carry over from one call to the next.
    bool Import(const std::string& text) {
        home.Write("in.pln", text);
        return ImportFsPlan(doc, plan, home.File("in.pln"), details, notifier);
    }
    // Uses at(), so a bad route index throws and fails the test instead of reading past the
    // records. The reference is good only until the next record is added, which may move the
    // vector.
    const NavaidRecord& Record(int index) const {
        return doc.records.at(static_cast<size_t>(index));
    }
    // Kept across imports, so a test can fill it beforehand and see whether a failed import
    // touched it.
    FsPlanDetails details;
};

TEST_F(FsPlanImportTest, ReadsAnFs2002PlanOntoTheDatabaseRecords) {
    // A route that is already there must be replaced, not extended.
    plan.planRoute = {kttd};
    const size_t before = doc.records.size();
    ASSERT_TRUE(Import(kFs2002Plan)) << MessagesText();
    // The file puts SEA at 15.01' and 24.01', about 22 m from the record at 15.00' and 24.00', and
    // it still has to match.
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{ksea, sea, lo, kpdx}));
    EXPECT_EQ(doc.records.size(), before);
    EXPECT_EQ(details.cruiseAltitude, 11000);
    EXPECT_FALSE(details.alternate.IsSet());
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(FsPlanImportTest, ReadsAnFs2004PlanAndMakesTheWaypointsTheDatabaseLacks) {
    ASSERT_TRUE(Import(kFs2004Plan)) << MessagesText();
    ASSERT_EQ(plan.planRoute.size(), 4u);
    // The index of the made record is taken from the route itself, so the comparison below only
    // tests the other three entries. What was made for ADLER is checked field by field after it.
    const int adler = plan.planRoute[2];
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{ksea, sea, adler, kpdx}));
    const NavaidRecord& made = Record(adler);
    EXPECT_EQ(made.type, NavaidType::Waypoint);
    EXPECT_STREQ(made.ident, "ADLER");
    EXPECT_STREQ(made.name, "ADLER");
    EXPECT_DOUBLE_EQ(made.lat, 46.5);
    EXPECT_DOUBLE_EQ(made.lon, -122.5);
    // A made record still needs a valid file index, because its source is looked up in sourceFiles
    // through it.
    EXPECT_EQ(doc.sourceFiles.at(static_cast<size_t>(made.fileIndex)), "unknown");
    // Indexed, so the map and the lookups see it.
    EXPECT_EQ(doc.FindNearest(46.5, -122.5, NavaidType::Waypoint), adler);

    EXPECT_EQ(details.cruiseAltitude, 7000);
    EXPECT_EQ(details.alternate.ident, "KBFI");
    EXPECT_EQ(details.alternate.name, "Boeing Field");
    // 31.80 minutes are 0.53 degrees, but the division leaves a rounding error, hence the small
    // tolerance. The altitude below stays in feet as the file has it.
    EXPECT_NEAR(details.alternate.latitude, 47.53, 1e-12);
    EXPECT_DOUBLE_EQ(details.alternate.altitude, 21);

    // The same file again finds what the first import made.
    const size_t count = doc.records.size();
    // Matching has to work on made records as well, or each import of the same file would add
    // another ADLER.
    ASSERT_TRUE(Import(kFs2004Plan));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{ksea, sea, adler, kpdx}));
    EXPECT_EQ(doc.records.size(), count);
}

TEST_F(FsPlanImportTest, NewAirportsTakeTheFileNamesAndElevations) {
    // Lines end in a bare LF here, unlike the CR LF of the two plans above. The last waypoint has
    // no elevation field at all.
    ASSERT_TRUE(Import("[flightplan]\n"
                       "departure_name=Far Field\n"
                       "destination_name=Other Field\n"
                       "waypoint.0=ZZZ1, A, S10* 0.00', E20* 0.00', +000400.26,\n"
                       "waypoint.1=MID, A, S10* 30.00', E20* 30.00', +000100.00,\n"
                       "waypoint.2=ZZZ2, A, S11* 0.00', E21* 0.00',\n"));
    ASSERT_EQ(plan.planRoute.size(), 3u);
    const NavaidRecord& from = Record(plan.planRoute[0]);
    EXPECT_EQ(from.type, NavaidType::Airport);
    EXPECT_STREQ(from.ident, "ZZZ1");
    EXPECT_STREQ(from.name, "Far Field");
    EXPECT_EQ(from.altitude, 121); // 400.26 ft is 121.999 m, truncated
    EXPECT_DOUBLE_EQ(from.lat, -10);
    // Every later airport is named after the destination.
    EXPECT_STREQ(Record(plan.planRoute[1]).name, "Other Field");
    // 100 ft is 30.48 m, truncated to 30.
    EXPECT_EQ(Record(plan.planRoute[1]).altitude, 30);
    EXPECT_STREQ(Record(plan.planRoute[2]).name, "Other Field");
    // The missing elevation field gives 0 and does not make the line a bad one.
    EXPECT_EQ(Record(plan.planRoute[2]).altitude, 0);
}

TEST_F(FsPlanImportTest, AFileWithoutWaypointsLeavesAnEmptyRoute) {
    plan.planRoute = {ksea, kpdx};
    // The heading alone makes the file a valid plan, so the import succeeds and the old route
    // goes.
    ASSERT_TRUE(Import("[flightplan]\r\ntitle=nothing\r\n"));
    EXPECT_TRUE(plan.planRoute.empty());
}

TEST_F(FsPlanImportTest, TakesNoMoreWaypointsThanTheRouteHolds) {
    std::string text = "[flightplan]\n";
    // One minute of latitude apart: every waypoint is new to the database.
    for (int i = 0; i < 600; ++i)
        text += FormatCLocale("waypoint.%d=W%d, I, N%d* %d.00', E10* 0.00',\n", i, i, 10 + i / 60,
                              i % 60);
    // The fixture has records of its own, so only the growth is compared with the limit.
    const size_t before = doc.records.size();
    ASSERT_TRUE(Import(text));
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    // The waypoints the route cannot take are not made either.
    EXPECT_EQ(doc.records.size() - before, kMaxRouteEntries);
}

TEST_F(FsPlanImportTest, MoreWaypointsThanTheRouteHoldsAreNamedTooMany) {
    std::string text = "[flightplan]\n";
    // Hundredths of a minute step the latitude, so waypoint 123 lies at 1.23'. The positions
    // repeat after 6000 waypoints, while the idents stay different throughout.
    for (int i = 0; i < 20000; ++i)
        text += FormatCLocale("waypoint.%d=W%d, I, N10* %d.%02d', E10* 0.00',\n", i, i,
                              i / 100 % 60, i % 100);
    ASSERT_TRUE(Import(text));
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    // One message stands for all the waypoints that found no place.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Too many nav-aids in plan");
}

TEST_F(FsPlanImportTest, AFailedImportChangesNothing) {
    plan.planRoute = {kttd, ksea};
    // These values differ from the 100 ft and the missing alternate of the texts below, so any
    // part of a failed import that got through would show.
    details.cruiseAltitude = 4500;
    details.alternate.ident = "KEEP";
    const size_t before = doc.records.size();
    const std::string path = home.File("in.pln");
    struct Case {
        std::string text;
        std::string message;
    };
    // Each bad line comes after waypoints the database lacks, so that a
    // reader that worked line by line would already have made records.
    const std::string start = "[flightplan]\ncruising_altitude=100\n"
                              "waypoint.0=NEW1, A, S10* 0.00', E20* 0.00', +000400.26,\n";
    for (const auto& [text, message] : {
             Case{"[flight plan]\n", FormatCLocale(kNotFsPlanText, path.c_str())},
             Case{start + std::string(2000, 'x') + "\n",
                  FormatCLocale(kFsLineTooLongText, path.c_str(), 4)},
             Case{start + "waypoint.1=BAD, V, N4x* 0.00', W1* 0.00',\n",
                  FormatCLocale(kFsBadWaypointText, path.c_str(), 4)},
             Case{start + "waypoint.1=BAD, V, N400* 0.00', W1* 0.00',\n",
                  FormatCLocale(kFsBadPositionText, path.c_str(), 4)},
         }) {
        notifier.messages.clear();
        EXPECT_FALSE(Import(text));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text, message);
        EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kttd, ksea}));
        EXPECT_EQ(doc.records.size(), before);
        EXPECT_EQ(details.cruiseAltitude, 4500);
        EXPECT_EQ(details.alternate.ident, "KEEP");
    }
    notifier.messages.clear();
    // A file that is not there fails before anything is read, with a message of its own.
    EXPECT_FALSE(ImportFsPlan(doc, plan, home.File("absent.pln"), details, notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Could not open " + home.File("absent.pln"));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kttd, ksea}));
}

TEST_F(FsPlanImportTest, OurExportReadsBackOntoTheSameRecords) {
    SeattleToPortlandTable();
    const std::string path = home.File("trip.pln");
    ASSERT_TRUE(ExportFsPlan(doc, table, {}, path, notifier));
    ASSERT_TRUE(ImportFsPlan(doc, plan, path, details, notifier)) << MessagesText();
    // The table has eight rows, but the TOC row is no waypoint and is not written.
    ASSERT_EQ(plan.planRoute.size(), 7u);
    // Airports, the VOR, the NDB and the named waypoint are found again; the
    // GPS fix and the ILS have no letter of their own and come back as new
    // waypoints of the same ident and place.
    EXPECT_EQ(plan.planRoute[0], ksea);
    EXPECT_EQ(plan.planRoute[1], sea);
    EXPECT_EQ(plan.planRoute[2], lo);
    // This record has no ident, only the name "OLD MILL" with trailing blanks, and is still
    // matched.
    EXPECT_EQ(plan.planRoute[4], mill);
    EXPECT_EQ(plan.planRoute[6], kpdx);
    // Behind the TOC row each table row is one further on than its route entry: entry 3 is the fix
    // in row 4, entry 5 the ILS in row 6. Their positions are whole minutes, such as 46.1 degrees
    // as 46* 6.00', so two decimals lose nothing.
    for (const size_t i : {3u, 5u}) {
        const NavaidRecord& made = Record(plan.planRoute[i]);
        EXPECT_EQ(made.type, NavaidType::Waypoint);
        EXPECT_NEAR(made.lat, table.legs[i + 1].latitude, 1e-9);
        EXPECT_NEAR(made.lon, table.legs[i + 1].longitude, 1e-9);
    }
    EXPECT_STREQ(Record(plan.planRoute[3]).ident, "1");
    // The ILS has neither ident nor name, and "mark" is what it comes back with.
    EXPECT_STREQ(Record(plan.planRoute[5]).ident, "mark");
    // The highest altitude of the rows, the 9500 ft at LO, and not the 9000 ft of the others.
    EXPECT_EQ(details.cruiseAltitude, 9500);
}

TEST_F(FsPlanImportTest, ARoundTripIntoAnEmptyDatabaseKeepsTypeIdentAndPosition) {
    AddRow(ksea, 400);
    AddRow(sea, 9000);
    AddRow(lo, 9000);
    // The fixture's GPS fix would come back as another type, so a plain waypoint with an ident
    // stands in the route instead.
    const int fixWaypoint =
        AddFull(NavaidType::Waypoint, 46.2, -122.7, 0, 0, "ADLER", "Adler", 0, 0, 0);
    doc.RebuildTypeIndexes();
    AddRow(fixWaypoint, 9000);
    AddRow(kpdx, 30);
    const std::string path = home.File("trip.pln");
    ASSERT_TRUE(ExportFsPlan(doc, table, {}, path, notifier));

    // The second document gets its own notifier and plan, so nothing in the fixture's document can
    // help the import find a record.
    RecordingNotifier quiet;
    CKivDoc fresh(home.path(), quiet);
    FlightPlan freshPlan;
    ASSERT_TRUE(ImportFsPlan(fresh, freshPlan, path, details, quiet));
    // No TOC or BOD row was added, so route entries and table rows share their index below.
    ASSERT_EQ(freshPlan.planRoute.size(), table.legs.size());
    for (size_t i = 0; i < table.legs.size(); ++i) {
        const NavaidRecord& original = Record(table.legs[i].kind);
        const NavaidRecord& back = fresh.records.at(static_cast<size_t>(freshPlan.planRoute[i]));
        EXPECT_EQ(back.type, original.type) << i;
        EXPECT_STREQ(back.ident, original.ident) << i;
        // Two decimals of a minute: within 0.005' of the original.
        EXPECT_NEAR(back.lat, original.lat, 0.005 / 60 + 1e-12) << i;
        EXPECT_NEAR(back.lon, original.lon, 0.005 / 60 + 1e-12) << i;
    }
    // The first waypoint takes the departure name, and its quotes and trailing blank must come
    // through unchanged.
    EXPECT_STREQ(fresh.records.at(static_cast<size_t>(freshPlan.planRoute[0])).name,
                 "\"Seattle-Tacoma\" Intl ");
}

TEST_F(FsPlanImportTest, TheOpenPlanWindowTakesTheCruiseAltitudeAndShowsTheNewRoute) {
    // With planWindow set the import also has to bring the window's table up to date. The 3000 ft
    // below is a stale value it must replace.
    plan.planWindow = &table;
    table.profile.cruiseAltitude = 3000;
    int shown = 0;
    table.showRows = [&] { ++shown; };
    ASSERT_TRUE(Import(kFs2002Plan));
    EXPECT_EQ(table.profile.cruiseAltitude, 11000);
    // The altitude and the route both change, but the rows are shown only once.
    EXPECT_EQ(shown, 1);
    ASSERT_FALSE(table.legs.empty());
    EXPECT_EQ(table.legs.front().kind, ksea);
    EXPECT_EQ(table.legs.back().kind, kpdx);
}

} // namespace
} // namespace kiv::test
