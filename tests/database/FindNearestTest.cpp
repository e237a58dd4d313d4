/*
 * Compares the document's nearest-record search with a plain scan of the same records, and pins by
 * hand the answers for ties, skipped records and coordinates that are not numbers. Each test adds
 * records through the fixture, rebuilds the type indexes so that the search can see them, and then
 * asks. The expected values are record numbers, counted from 0 in the order of adding across
 * types, so an Add put in front shifts those behind it. Fixed seeds make a failure in the random
 * tests repeatable.
 */
#include "database/KivDoc.h"
#include "support/ReferenceScan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace kiv {
namespace {

class FindNearestTest : public ::testing::Test {
protected:
    void Add(NavaidType type, double lat, double lon) {
        doc.AddRecord(type, lat, lon, 0, 0, "ID", "name", 0, 0, 0, "");
    }
    // A failure is reported at this line and not at the caller's, so the message has to carry the
    // query and the type.
    void ExpectSameAsScan(double lat, double lon, NavaidType type) {
        EXPECT_EQ(doc.FindNearest(lat, lon, type), test::FindNearestByScan(doc, lat, lon, type))
            << "at " << lat << ", " << lon << " type " << static_cast<int>(type);
    }

    // Declared ahead of doc because members are built in order of declaration and doc takes the
    // notifier in its constructor.
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

TEST_F(FindNearestTest, EqualDistancesGoToTheEarlierRecord) {
    // One degree east, west and north of the origin: the distances tie, so record 0 has to win.
    Add(NavaidType::Vor, 0, 1);
    Add(NavaidType::Vor, 0, -1);
    Add(NavaidType::Vor, 1, 0);
    doc.RebuildTypeIndexes();
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::Vor), 0);
    // The same point twice: the first one wins whatever the tree's order.
    for (int i = 0; i < 40; ++i) Add(NavaidType::Ndb, 5, 5);
    doc.RebuildTypeIndexes();
    // Records 0 to 2 are the VORs above, which makes the first of the 40 NDBs record 3.
    EXPECT_EQ(doc.FindNearest(5.1, 5.1, NavaidType::Ndb), 3);
}

TEST_F(FindNearestTest, MarkersOfOneKindIgnoreTheOthersInTheSharedArray) {
    // The inner marker is the closest of the three, so a search that took the shared array's
    // nearest entry without looking at its type would answer 0 below.
    Add(NavaidType::InnerMarker, 0, 0.1);
    Add(NavaidType::MiddleMarker, 0, 1);
    Add(NavaidType::OuterMarker, 0, 0.2);
    doc.RebuildTypeIndexes();
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::MiddleMarker), 1);
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::OuterMarker), 2);
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::Airport), kNoRecord);
}

TEST_F(FindNearestTest, EvenTheAntipodeQualifies) {
    // Half the circumference measures 20003499.9999 m, just under the
    // starting best distance of 20003500 m.
    Add(NavaidType::Airport, 0, 180);
    doc.RebuildTypeIndexes();
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::Airport), 0);
    // Seen from (-45, 0), records 1 and 2 now both lie 90 degrees away, one over the pole and one
    // due north, while record 0 lies 135 degrees away. The scan decides such a tie.
    Add(NavaidType::Airport, -45, 180);
    Add(NavaidType::Airport, 45, 0);
    doc.RebuildTypeIndexes();
    for (double lat : {-45.0, 45.0, 0.0}) ExpectSameAsScan(lat, 0, NavaidType::Airport);
    ExpectSameAsScan(-45, 180, NavaidType::Airport);
}

TEST_F(FindNearestTest, PositionsThatAreNotNumbersAreNeverNearest) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Add(NavaidType::Vor, nan, 0);
    // The sine of infinity is NaN as well, so this record has no usable distance either, and
    // record 2 wins although it is far away.
    Add(NavaidType::Vor, 3, std::numeric_limits<double>::infinity());
    Add(NavaidType::Vor, 40, 40);
    doc.RebuildTypeIndexes();
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::Vor), 2);
    EXPECT_EQ(doc.FindNearest(nan, 0, NavaidType::Vor), kNoRecord);
    ExpectSameAsScan(nan, 0, NavaidType::Vor);
}

// Found by fuzz/fix_companion and fuzz/compiled_list: a waypoint at longitude
// -1.7e38 (a float from a companion) was placed on the sphere where the
// haversine does not see it, and the tree gave a farther waypoint; a search
// from -2.9e76 degrees went as wrong.
TEST_F(FindNearestTest, PositionsFarOutsideTheWorldGiveTheScansAnswer) {
    // Records 0 to 19 run from (0, 0) to (19, 133); the two far-out positions follow as 20 and 21.
    for (int i = 0; i < 20; ++i) Add(NavaidType::Waypoint, i, i * 7.0);
    Add(NavaidType::Waypoint, 0, -1.7000044382022949e+38);
    Add(NavaidType::Waypoint, 1e300, 1);
    doc.RebuildTypeIndexes();
    for (const auto& [lat, lon] : {std::pair{47.5, -122.3},
                                   {0.0, 0.0},
                                   {-30.0, 100.0},
                                   {0.0, -1.7e38},
                                   {-2.8777739825156522e+76, -2.8777739825156522e+76}})
        ExpectSameAsScan(lat, lon, NavaidType::Waypoint);
}

TEST_F(FindNearestTest, GivesTheScansAnswerAllOverTheWorld) {
    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> anyLat(-90, 90), anyLon(-180, 180), nearby(-0.02, 0.02);
    // Clusters (airports with their runways), poles, the date line, and
    // points on a coarse lattice so that many distances tie exactly.
    for (int i = 0; i < 6000; ++i) {
        const double lat = anyLat(random), lon = anyLon(random);
        Add(NavaidType::Airport, lat, lon);
        Add(NavaidType::Runway, lat + nearby(random), lon + nearby(random));
    }
    for (int i = 0; i < 300; ++i) {
        Add(NavaidType::Vor, 89.9 + nearby(random), anyLon(random));
        Add(NavaidType::Vor, anyLat(random), 180 - std::fabs(nearby(random)));
        // Whole degrees of latitude and tens of longitude form the lattice.
        Add(NavaidType::Vor, std::round(anyLat(random)), std::round(anyLon(random) / 10) * 10);
    }
    doc.RebuildTypeIndexes();
    for (int i = 0; i < 3000; ++i) {
        const double lat = anyLat(random), lon = anyLon(random);
        ExpectSameAsScan(lat, lon, NavaidType::Airport);
        ExpectSameAsScan(lat, lon, NavaidType::Runway);
        ExpectSameAsScan(lat, lon, NavaidType::Vor);
        // Asks midway between lattice longitudes: 47 becomes 50 + 5 = 55, equally far from 50 and
        // 60. The sum can reach 185, past the date line.
        ExpectSameAsScan(std::round(lat), std::round(lon / 10) * 10 + 5, NavaidType::Vor);
    }
    // At a pole the three longitudes name one point, so the distances should not depend on them.
    for (double lat : {90.0, -90.0})
        for (double lon : {-180.0, 0.0, 180.0}) ExpectSameAsScan(lat, lon, NavaidType::Vor);
}

TEST_F(FindNearestTest, LeavesOutTheRecordItIsToldToSkip) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> anyLat(-60, 60), anyLon(-180, 180), nearby(-0.5, 0.5);
    // These are records 0 to 1999, so the lone NDB below is record 2000.
    for (int i = 0; i < 2000; ++i) Add(NavaidType::Vor, anyLat(random), anyLon(random));
    Add(NavaidType::Ndb, 10, 10);
    doc.RebuildTypeIndexes();
    for (int i = 0; i < 500; ++i) {
        // Asked next to a record, leaving that record out: the runner-up.
        const NavaidRecord& near = doc.records[static_cast<size_t>(i)];
        const double lat = near.lat + nearby(random), lon = near.lon + nearby(random);
        EXPECT_EQ(doc.FindNearest(lat, lon, NavaidType::Vor, i),
                  test::FindNearestByScan(doc, lat, lon, NavaidType::Vor, i))
            << "without " << i;
    }
    // Skipping the one NDB leaves nothing to find, while skipping record 5, a VOR, makes no
    // difference to an NDB search.
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::Ndb, 2000), kNoRecord);
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::Ndb, 5), 2000);
}

} // namespace
} // namespace kiv
