/*
 * Checks that CKivDoc::AirportExists answers the same as test::AirportExistsByScan, the walk over
 * the records that serves as the reference. The fixture fills a document with Add, and
 * ExpectAsTheScan puts one query to both and compares. One test does this with random positions,
 * one changes or clears the records between queries, and one uses NaN, infinity and far values as
 * coordinates.
 */
#include "database/AirportGrid.h"

#include "database/KivDoc.h"
#include "support/ReferenceScan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace kiv {
namespace {

class AirportGridTest : public ::testing::Test {
protected:
    void Add(double lat, double lon, std::string_view name, NavaidType type = NavaidType::Airport) {
        doc.AddRecord(type, lat, lon, 0, 0, "", name, 0, 0, 0, "");
    }
    void ExpectAsTheScan(double lat, double lon, std::string_view name) {
        EXPECT_EQ(doc.AirportExists(name, lat, lon), test::AirportExistsByScan(doc, name, lat, lon))
            << lat << ", " << lon << " " << name;
    }

    // Declared before doc, which is constructed with it: members are built in declaration order
    // and destroyed in reverse.
    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

// Airports on and around cell edges, queries all about them: the grid gives
// the answer of the walk over every record each time.
TEST_F(AirportGridTest, AirportExistsAnswersAsTheWalkOverEveryRecord) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> cell(-8, 8);
    std::uniform_real_distribution<double> jitter(-0.12, 0.12);
    std::uniform_int_distribution<int> nameOf(0, 5);
    const char* names[] = {"Alpha", "alpha ", "Beta", "BETA", "Gamma", ""};
    for (int i = 0; i < 600; ++i) {
        // Every third latitude stays exactly on a multiple of 0.25, which a double holds without
        // rounding.
        const double lat = cell(random) * 0.25 + (i % 3 == 0 ? 0 : jitter(random));
        // The centre 179.5 plus up to 2 degrees of cells passes the antimeridian, and
        // std::remainder folds the result into -180 to 180: 181.5 becomes -178.5.
        const double lon = 179.5 + cell(random) * 0.25 + (i % 5 == 0 ? 0 : jitter(random));
        Add(lat, std::remainder(lon, 360.0), names[nameOf(random)],
            i % 7 == 0 ? NavaidType::Vor : NavaidType::Airport);
    }
    int found = 0;
    for (int i = 0; i < 4000; ++i) {
        const double lat = cell(random) * 0.25 + jitter(random) * (i % 4 == 0 ? 0.01 : 1);
        const double lon = std::remainder(179.5 + cell(random) * 0.25 + jitter(random), 360.0);
        const char* name = names[nameOf(random)];
        ExpectAsTheScan(lat, lon, name);
        found += doc.AirportExists(name, lat, lon) ? 1 : 0;
    }
    // Both answers must be common, each more than a tenth of the 4000 queries; nearly all hits or
    // all misses could agree with the scan and prove little.
    EXPECT_GT(found, 400);
    EXPECT_LT(found, 3600);
}

TEST_F(AirportGridTest, FollowsRecordsAddedOrEmptiedBehindItsBack) {
    Add(10, 10, "First");
    EXPECT_TRUE(doc.AirportExists("x", 10.001, 10.001));
    doc.records.push_back(doc.records[0]); // as a bulk loader may append
    doc.records.back().lat = 20;
    EXPECT_TRUE(doc.AirportExists("x", 20.001, 10)) << "records appended directly are found";
    doc.records.clear();
    EXPECT_FALSE(doc.AirportExists("x", 10, 10));
    Add(30, 30, "Later");
    EXPECT_TRUE(doc.AirportExists("later", 30.09, 30.09));
    doc.ClearDatabase();
    EXPECT_FALSE(doc.AirportExists("later", 30, 30));
}

TEST_F(AirportGridTest, CoordinatesThatAreNoPositionsMatchAsTheWalkSays) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Add(nan, 1, "N");
    Add(1, inf, "I");
    Add(5e7, 5e7, "Far");
    Add(-5e7 + 0.05, 3, "Far south");
    Add(45, 45, "Plain");
    struct Case {
        double lat, lon;
        const char* name;
    };
    for (const auto& [lat, lon, name] :
         {Case{nan, 1, "N"}, Case{1, inf, "I"}, Case{inf, inf, "I"}, Case{5e7 + 0.05, 5e7, "x"},
          Case{5e7, 5e7 + 0.2, "far"}, Case{-5e7, 3, "x"}, Case{999999.95, 45, "Plain"},
          Case{45.05, 45, "y"}, Case{-1e6 + 0.01, 0, "x"}})
        ExpectAsTheScan(lat, lon, name);
    EXPECT_TRUE(doc.AirportExists("far ", 5e7 + 0.05, 5e7)) << "found outside the grid too";
    // NaN compares unequal to everything, itself included, so even the same name and coordinates
    // find nothing.
    EXPECT_FALSE(doc.AirportExists("N", nan, 1));
}

} // namespace
} // namespace kiv
