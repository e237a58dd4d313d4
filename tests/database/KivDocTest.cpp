/*
 * Pins down how a document stores navaid records and keeps its derived state in step. A record
 * goes in through AddRecord, which also maintains the list of source files, but it reaches the
 * per-type indexes only through RebuildTypeIndexes or IndexNewRecord. FindNearest answers from
 * those indexes, so the tests add records first, index them next and search last. ClearDatabase
 * and OnNewDocument are then checked for what they reset and what outlives them.
 */
#include "database/KivDoc.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

class KivDocTest : public ::testing::Test {
protected:
    // Records land in call order, so the first Add of a test is records[0]. Nothing is indexed
    // here; a test that needs the indexes has to build them itself.
    void Add(NavaidType type, double lat, double lon, std::string_view ident = "X",
             std::string_view file = "", double extra2 = 0) {
        doc.AddRecord(type, lat, lon, 0, 0, ident, "name", 0, extra2, 0, file);
    }

    // Members are constructed in declaration order, so the notifier has to stay above the document
    // whose initializer uses it.
    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

TEST_F(KivDocTest, StartsEmptyWithTheUnknownFile) {
    EXPECT_EQ(doc.sourceFiles, std::vector<std::string>{"Unknown"});
    // The counter equals the length of the list: "Unknown" holds slot 0, so the next new name gets
    // 1.
    EXPECT_EQ(doc.currentFileIndex, 1);
    EXPECT_EQ(doc.afdOnly, 1);
    EXPECT_EQ(doc.recordCount, 0);
    EXPECT_EQ(doc.magVarLoaded, 0);
}

TEST_F(KivDocTest, AddRecordCutsLongTexts) {
    doc.AddRecord(NavaidType::Vor, 1, 2, 3, 114.5, "ABCDEFG", std::string(40, 'n'), 0, 0, 0, "");
    EXPECT_STREQ(doc.records[0].ident, "ABCDE");
    // Building a string from the array stops at the terminator, so this proves both the cut from
    // 40 to 30 characters and the closing null.
    EXPECT_EQ(std::string(doc.records[0].name), std::string(30, 'n'));
    EXPECT_EQ(doc.recordCount, 1);
}

// For an ILS extra2 is a heading, so -5 is stored as -5 + 360 = 355. For a route segment it holds
// a latitude, where a negative value means south and adding 360 would ruin it.
TEST_F(KivDocTest, NegativeHeadingsTurnPositiveButRouteLatitudesStay) {
    Add(NavaidType::Ils, 0, 0, "I", "", -5);
    Add(NavaidType::RouteSegment, 0, 0, "J1", "", -33.9);
    EXPECT_EQ(doc.records[0].extra2, 355);
    EXPECT_EQ(doc.records[1].extra2, -33.9);
}

TEST_F(KivDocTest, FileIndexFindsKnownNamesAndAppendsNewOnes) {
    Add(NavaidType::Ndb, 0, 0, "A", "a.bgl");
    Add(NavaidType::Ndb, 0, 0, "B", "b.bgl");
    Add(NavaidType::Ndb, 0, 0, "C", "c.bgl");
    EXPECT_EQ(doc.sourceFiles, (std::vector<std::string>{"Unknown", "a.bgl", "b.bgl", "c.bgl"}));
    EXPECT_EQ(doc.currentFileIndex, 4);

    // "c.bgl" already sits in slot 3, so the record reuses it and the list does not grow.
    Add(NavaidType::Ndb, 0, 0, "D", "c.bgl");
    EXPECT_EQ(doc.records[3].fileIndex, 3);
    EXPECT_EQ(doc.currentFileIndex, 4) << "a known name leaves the counter alone";

    Add(NavaidType::Ndb, 0, 0, "E", "C.BGL");
    EXPECT_EQ(doc.records[4].fileIndex, 4) << "names match case-sensitively";

    // With no file name the record takes whatever the counter holds at that moment, not slot 0 of
    // "Unknown".
    Add(NavaidType::Ndb, 0, 0, "F", "");
    EXPECT_EQ(doc.records[5].fileIndex, doc.currentFileIndex);
}

TEST_F(KivDocTest, RebuildTypeIndexesSortsRecordsIntoTheirFamilies) {
    Add(NavaidType::InnerMarker, 0, 0);
    Add(NavaidType::Vor, 0, 0);
    Add(NavaidType::OuterMarker, 0, 0);
    Add(NavaidType::MiddleMarker, 0, 0);
    Add(NavaidType::DynamicObject, 0, 0);
    // Type 42 belongs to no family. Its record keeps position 5 but appears in no index, which is
    // why the waypoint after it is expected at 6.
    Add(static_cast<NavaidType>(42), 0, 0);
    Add(NavaidType::Waypoint, 0, 0);
    EXPECT_TRUE(doc.markerIndex.empty()) << "AddRecord leaves the indexes alone";
    doc.RebuildTypeIndexes();
    EXPECT_EQ(doc.markerIndex, (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(doc.vorIndex, std::vector<int32_t>{1});
    EXPECT_EQ(doc.dynObjectIndex, std::vector<int32_t>{4});
    EXPECT_EQ(doc.waypointIndex, std::vector<int32_t>{6});
    // Comparing addresses shows that the marker types share one array rather than holding equal
    // copies.
    EXPECT_EQ(&doc.TypeIndex(NavaidType::MiddleMarker), &doc.markerIndex);
    EXPECT_TRUE(doc.TypeIndex(static_cast<NavaidType>(42)).empty());
}

TEST_F(KivDocTest, ClearDatabaseEmptiesEverythingButTheCounters) {
    Add(NavaidType::Airport, 10, 10, "KSEA", "a.bgl");
    Add(NavaidType::Vor, 10, 10, "SEA", "b.bgl");
    doc.RebuildTypeIndexes();
    // Drawing an ident here moves the counter on, so the "2" after the clear can't come from a
    // fresh start.
    EXPECT_EQ(doc.NextGpsFixIdent(), "1");
    doc.ClearDatabase();
    EXPECT_EQ(doc.sourceFiles, std::vector<std::string>{"Unknown"});
    EXPECT_EQ(doc.currentFileIndex, 1);
    EXPECT_EQ(doc.recordCount, 0);
    EXPECT_TRUE(doc.records.empty());
    EXPECT_TRUE(doc.airportIndex.empty());
    EXPECT_EQ(doc.FindNearest(10, 10, NavaidType::Vor), kNoRecord);
    EXPECT_EQ(doc.FindByIdentNear(10, 10, "SEA", 0), kNoRecord);
    EXPECT_FALSE(doc.AirportExists("name", 10, 10));
    std::string icao;
    EXPECT_FALSE(doc.FindAirportIcao(icao, 10, 10, kPositionOnly));
    EXPECT_EQ(doc.NextGpsFixIdent(), "2") << "the fix counter survives a clear";
}

TEST_F(KivDocTest, NewDocumentStartsAfresh) {
    int startedAfresh = 0;
    // A counter instead of a flag also catches a view that is told twice.
    doc.views.startAfresh = [&] { ++startedAfresh; };
    Add(NavaidType::Vor, 1, 1);
    doc.compiledListCurrent = 1;
    doc.waypointFilesLoaded = 1;
    doc.sceneryListName = "Kiv.lst";
    doc.OnNewDocument();
    EXPECT_EQ(doc.recordCount, 0);
    EXPECT_EQ(doc.compiledListCurrent, 0);
    EXPECT_EQ(doc.waypointFilesLoaded, 1) << "reset, then the (absent) waypoint files were read";
    EXPECT_EQ(doc.sceneryListName, "");
    EXPECT_EQ(startedAfresh, 1);
}

TEST_F(KivDocTest, ANewlyIndexedRecordIsFoundAtOnce) {
    Add(NavaidType::GpsFix, 10, 10, "1");
    doc.RebuildTypeIndexes();
    Add(NavaidType::GpsFix, 20, 20, "2");
    Add(NavaidType::Vor, 20, 20, "VOR");
    // Record 1 lies exactly at the searched point, yet record 0 wins because the index was built
    // before record 1 was added.
    EXPECT_EQ(doc.FindNearest(20, 20, NavaidType::GpsFix), 0) << "not indexed yet";

    doc.IndexNewRecord(1);
    EXPECT_EQ(doc.gpsFixIndex, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(doc.FindNearest(20, 20, NavaidType::GpsFix), 1);
    EXPECT_EQ(doc.FindNearest(20, 20, NavaidType::Vor), kNoRecord) << "other types are left alone";
    EXPECT_TRUE(doc.vorIndex.empty());

    // Three records exist, so 7 is past the end and -1 before the start.
    doc.IndexNewRecord(7);
    doc.IndexNewRecord(-1);
    EXPECT_EQ(doc.gpsFixIndex.size(), 2u) << "an index outside the records does nothing";
}

TEST_F(KivDocTest, TypeIndexVersionsGrowWhenTheirArraysChange) {
    // Takes a snapshot with the version of type code n in slot n - 1, which grown turns back into
    // codes by adding 1.
    const auto versions = [&] {
        std::vector<uint64_t> all;
        for (int code = 1; code <= kNavaidTypeCount; ++code)
            all.push_back(doc.TypeIndexVersion(static_cast<NavaidType>(code)));
        return all;
    };
    const auto grown = [](const std::vector<uint64_t>& before, const std::vector<uint64_t>& after) {
        std::vector<int> codes;
        for (size_t i = 0; i < before.size(); ++i)
            if (after[i] > before[i]) codes.push_back(static_cast<int>(i) + 1);
        return codes;
    };
    std::vector<int> everyType;
    for (int code = 1; code <= kNavaidTypeCount; ++code) everyType.push_back(code);

    std::vector<uint64_t> before = versions();
    Add(NavaidType::Vor, 1, 1);
    EXPECT_TRUE(grown(before, versions()).empty()) << "adding a record changes no index";
    doc.RebuildTypeIndexes();
    EXPECT_EQ(grown(before, versions()), everyType);

    before = versions();
    Add(NavaidType::Waypoint, 2, 2);
    doc.IndexNewRecord(1);
    // Indexing one waypoint may raise only code 13; a wider change would make users of the other
    // indexes refresh for nothing.
    EXPECT_EQ(grown(before, versions()), std::vector<int>{13});
    before = versions();
    Add(NavaidType::MiddleMarker, 3, 3);
    doc.IndexNewRecord(2);
    EXPECT_EQ(grown(before, versions()), (std::vector<int>{5, 6, 7})) << "the markers share one";
    before = versions();
    doc.IndexNewRecord(99);
    EXPECT_TRUE(grown(before, versions()).empty());

    before = versions();
    doc.ClearDatabase();
    EXPECT_EQ(grown(before, versions()), everyType);
    // Codes outside the range have no index behind them and report version 0, even after the
    // changes above.
    EXPECT_EQ(doc.TypeIndexVersion(static_cast<NavaidType>(0)), 0u);
    EXPECT_EQ(doc.TypeIndexVersion(static_cast<NavaidType>(15)), 0u);
}

TEST_F(KivDocTest, RecordAtGivesARecordOnlyForAnIndexOfOne) {
    Add(NavaidType::Vor, 1, 1, "A");
    Add(NavaidType::Ndb, 2, 2, "B");
    Add(NavaidType::Airport, 3, 3, "C");
    // The const reference selects the const overload, so both can be compared.
    const CKivDoc& shown = doc;
    struct Case {
        int index;
        const char* ident;
    }; // nullptr: no record
    // The extremes of int would expose a bounds check that overflows or loses the sign, and the
    // two named constants must not pass for positions.
    for (auto [index, ident] :
         {Case{std::numeric_limits<int>::min(), nullptr}, Case{kPositionOnly, nullptr},
          Case{kNoRecord, nullptr}, Case{0, "A"}, Case{1, "B"}, Case{2, "C"}, Case{3, nullptr},
          Case{std::numeric_limits<int>::max(), nullptr}}) {
        const NavaidRecord* record = shown.RecordAt(index);
        EXPECT_EQ(doc.RecordAt(index), record) << index << ": both overloads agree";
        if (ident == nullptr) {
            EXPECT_EQ(record, nullptr) << index;
        } else {
            ASSERT_NE(record, nullptr) << index;
            EXPECT_EQ(record, &doc.records[static_cast<size_t>(index)]) << index;
            EXPECT_STREQ(record->ident, ident) << index;
        }
    }
    doc.ClearDatabase();
    EXPECT_EQ(doc.RecordAt(0), nullptr) << "a cleared database has no record 0";
}

TEST(KivDocProcedures, TheDocumentReadsTheProcedureFilesWhenMade) {
    test::TempDir home;
    // The file has to exist before the document is made, since the procedures are read during
    // construction.
    home.Write("mine.xml",
               "<DPs-STARs><Airport icao=\"KSEA\"><DP name=\"A\">"
               "<Waypoint name=\"SEA\" lat=\"47\" lon=\"-122\"/></DP></Airport></DPs-STARs>");
    RecordingNotifier notifier;
    CKivDoc doc(home.path(), notifier);
    // An assertion that stops the test, because the next line dereferences the same result.
    ASSERT_NE(doc.procedureDb.FindAirport("KSEA"), nullptr);
    EXPECT_NE(doc.procedureDb.FindAirport("KSEA")->FindDp("A"), nullptr);
    doc.ClearDatabase();
    EXPECT_EQ(doc.procedureDb.airports.size(), 1u) << "clearing the navaids keeps the procedures";
}

} // namespace
} // namespace kiv
