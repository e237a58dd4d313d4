#include "database/QuickSearchIndex.h"

#include "database/KivDoc.h"
#include "support/AirportNames.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// A few records around Seattle whose codes and names overlap the way real
// ones do; each is named by its position in the database.
class QuickSearchIndexTest : public ::testing::Test {
protected:
    enum Record {
        kSeaVor,
        kSeaNdb,
        kSeaTac,
        kBoeing,
        kIsea,
        kSeavu,
        kDynamicScenery,
        kRunway16L,
        kSealNdb,
        kNorthSeattle,
        kV23,
        kKseax,
        kLakeFix,
        kLakeb,
        kLakea,
        kAnotherSea,
        kZurich,
        kCount
    };

    QuickSearchIndexTest() {
        Add(NavaidType::Vor, 47.435, -122.31, "SEA", "SEATTLE");
        Add(NavaidType::Ndb, 47.5, -122.25, "SEA", "SEATTLE");
        Add(NavaidType::Airport, 47.449, -122.309, "", "SEATTLE TACOMA INTL");
        Add(NavaidType::Airport, 47.53, -122.30, "KBFI", "Boeing Field - King County");
        Add(NavaidType::Ils, 47.46, -122.30, "ISEA", "SEATTLE-TACOMA ILS 16L");
        Add(NavaidType::Waypoint, 47.7, -122.5, "SEAVU", "SEAVU");
        Add(NavaidType::DynamicScenery, 0, 0, "DYNSCN", "");
        Add(NavaidType::Runway, 47.4638, -122.3081, "16L", "Runway");
        Add(NavaidType::Ndb, 48, -123, "SEAL", "Seal Rock");
        Add(NavaidType::Vor, 47.8, -122.2, "ABC", "North Seattle");
        Add(NavaidType::RouteSegment, 47, -122, "V23", "V23");
        Add(NavaidType::Waypoint, 47.1, -122.1, "KSEAX", "KSEAX");
        Add(NavaidType::GpsFix, 47.2, -122.2, "1", "Lake Sea view");
        Add(NavaidType::Waypoint, 47.3, -122.3, "LAKEB", "LAKEB");
        Add(NavaidType::Waypoint, 47.4, -122.4, "LAKEA", "LAKEA");
        Add(NavaidType::Ndb, 47.6, -122.6, "SEA", "ANOTHER SEA");
        Add(NavaidType::Airport, 47.458, 8.548, "LSZH", "Z\xFCrich");
        doc.RebuildTypeIndexes();
        // The only ICAO code of Seattle-Tacoma, 300 m from it.
        test::AddAirportName(doc, "KSEA", 47.4517, -122.309);
    }
    void Add(NavaidType type, double lat, double lon, const char* ident, const char* name) {
        doc.AddRecord(type, lat, lon, 0, 0, ident, name, 0, 0, 0, "a.bgl");
    }

    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    QuickSearchIndex index;
};

TEST_F(QuickSearchIndexTest, FindsExactCodesThenCodePrefixesThenWordsOfTheName) {
    static_assert(kCount == 17);
    struct Case {
        const char* query;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        // Exact: VOR before NDB, two NDBs by name; prefixes: NDB before
        // waypoint; then the names with a word starting "sea", those found
        // already left out.
        {"sea",
         {kSeaVor, kAnotherSea, kSeaNdb, kSealNdb, kSeavu, kSeaTac, kNorthSeattle, kIsea,
          kLakeFix}},
        {"  SeA ",
         {kSeaVor, kAnotherSea, kSeaNdb, kSealNdb, kSeavu, kSeaTac, kNorthSeattle, kIsea,
          kLakeFix}},
        // The airport without an ident by its ICAO code.
        {"ksea", {kSeaTac, kKseax}},
        {"KSE", {kSeaTac, kKseax}},
        // Several words, whatever stands between them in the name.
        {"seattle ta", {kSeaTac, kIsea}},
        {"seattle-ta", {kSeaTac, kIsea}},
        {"SEATTLE  TACOMA", {kSeaTac, kIsea}},
        // Longer than the packed part of a key: the rest decides.
        {"seattle tacoma i", {kSeaTac, kIsea}},
        {"seattle tacoma in", {kSeaTac}},
        {"seattle tacoma ils 16l", {kIsea}},
        {"seattle tacoma intl x", {}},
        {"tacoma", {kSeaTac, kIsea}},
        // Within a group by code, not by record index.
        {"lake", {kLakea, kLakeb, kLakeFix}},
        {"16", {kRunway16L, kIsea}},
        {"king", {kBoeing}},
        {"county", {kBoeing}},
        {"v23", {kV23}},
        {"1", {kLakeFix, kRunway16L, kIsea}},
        // A word's middle is not a word's start.
        {"attle", {}},
        {"rich", {}},
        // Only ASCII letters fold: ü (0xFC) is not Ü (0xDC).
        {"z\xFCr", {kZurich}},
        {"Z\xDCR", {}},
        // Nothing to show: dynamic scenery, an empty query.
        {"dynscn", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.Find(doc, c.query), c.expected) << '"' << c.query << '"';
}

TEST_F(QuickSearchIndexTest, KeepsTheBestUpToTheLimit) {
    struct Case {
        const char* query;
        size_t limit;
        std::vector<int> expected;
    };
    for (const Case& c :
         {Case{"sea", 2, {kSeaVor, kAnotherSea}},
          Case{"sea", 4, {kSeaVor, kAnotherSea, kSeaNdb, kSealNdb}},
          Case{"sea", 6, {kSeaVor, kAnotherSea, kSeaNdb, kSealNdb, kSeavu, kSeaTac}},
          Case{"lake", 1, {kLakea}}, Case{"sea", 0, {}}})
        EXPECT_EQ(index.Find(doc, c.query, c.limit), c.expected) << c.query << " " << c.limit;
}

TEST_F(QuickSearchIndexTest, ShowsFiftyOfMany) {
    // 120 waypoints W1000 .. W1119 added in reverse order: the first fifty by
    // code are W1000 .. W1049, the last records added.
    const int first = doc.recordCount;
    for (int n = 119; n >= 0; --n) {
        const std::string code = "W" + std::to_string(1000 + n);
        Add(NavaidType::Waypoint, 10, n * 0.01, code.c_str(), code.c_str());
    }
    doc.RebuildTypeIndexes();
    std::vector<int> expected;
    for (int n = 0; n < 50; ++n) expected.push_back(first + 119 - n);
    EXPECT_EQ(index.Find(doc, "w"), expected);
    EXPECT_EQ(index.Find(doc, "w1"), expected);
    EXPECT_EQ(index.Find(doc, "w1119"), std::vector<int>{first});
}

TEST_F(QuickSearchIndexTest, LeavesTheAirportsIdentAsItWas) {
    ASSERT_EQ(index.Find(doc, "ksea").front(), kSeaTac);
    EXPECT_EQ(doc.records[kSeaTac].ident[0], '\0');
}

TEST_F(QuickSearchIndexTest, FollowsTheDatabaseWhenItChanges) {
    // The airport names are read after the records, as a new document does.
    doc.airportNames.clear();
    doc.airportNamesLoaded = 0;
    EXPECT_EQ(index.Find(doc, "ksea"), std::vector<int>{kKseax});
    EXPECT_EQ(index.Find(doc, "nolla"), std::vector<int>{});
    EXPECT_TRUE(index.IsCurrent(doc));
    test::AddAirportName(doc, "KSEA", 47.4517, -122.309);
    EXPECT_FALSE(index.IsCurrent(doc));
    EXPECT_EQ(index.Find(doc, "ksea"), (std::vector<int>{kSeaTac, kKseax}));

    Add(NavaidType::Ndb, 48.1, -123.5, "NOLLA", "NOLLA");
    doc.RebuildTypeIndexes();
    EXPECT_FALSE(index.IsCurrent(doc));
    EXPECT_EQ(index.Find(doc, "nolla"), std::vector<int>{kCount});

    // A GPS fix indexed on its own, without a rebuild.
    Add(NavaidType::GpsFix, 47, -122, "2", "Nolla fix");
    doc.IndexNewRecord(kCount + 1);
    EXPECT_EQ(index.Find(doc, "nolla"), (std::vector<int>{kCount, kCount + 1}));

    doc.ClearDatabase();
    EXPECT_EQ(index.Find(doc, "sea"), std::vector<int>{});
}

TEST_F(QuickSearchIndexTest, DescribesARecordForItsLine) {
    index.Update(doc);
    struct Case {
        int record;
        const char* type;
        const char* code;
        const char* name;
        const char* position;
    };
    for (const Case& c : {
             Case{kSeaTac, "Airport", "KSEA", "SEATTLE TACOMA INTL",
                  "N47\xB0"
                  "26'56.40\" W122\xB0"
                  "18'32.40\""},
             Case{kSeaNdb, "NDB", "SEA", "SEATTLE",
                  "N47\xB0"
                  "30'0.00\" W122\xB0"
                  "15'0.00\""},
             Case{kRunway16L, "Runway", "16L", "Runway",
                  "N47\xB0"
                  "27'49.68\" W122\xB0"
                  "18'29.16\""},
         }) {
        const QuickSearchMatch match = index.Describe(doc, c.record);
        EXPECT_EQ(match.recordIndex, c.record);
        EXPECT_EQ(match.type, c.type) << c.record;
        EXPECT_EQ(match.code, c.code) << c.record;
        EXPECT_EQ(match.name, c.name) << c.record;
        EXPECT_EQ(match.position, c.position) << c.record;
    }
    EXPECT_EQ(index.Describe(doc, kCount).recordIndex, -1);
    EXPECT_EQ(index.Describe(doc, -1).recordIndex, -1);
}

} // namespace
} // namespace kiv
