/*
 * Checks which point a navaid record centers the viewport on, that the invalidate hook runs then,
 * and that a NaN latitude is refused.
 */
#include "map/CenterOnRecord.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(CenterOnRecord, CentersOnThePositionOrTheMiddleOfAnAirwaySegment) {
    struct Case {
        NavaidType type;
        double lat, lon, extra2, extra3;
        double centerLat, centerLon;
    };
    // A route segment has its other end in extra2 and extra3, so the center is the mean of both
    // ends: (10 + 12) / 2 = 11 and (20 + 24) / 2 = 22. The Vor case fills those fields too, yet
    // stays on its own position.
    for (const Case& c : {Case{NavaidType::Vor, 47.5, -122.25, 10, 20, 47.5, -122.25},
                          Case{NavaidType::Waypoint, -33.9, 151.2, 0, 0, -33.9, 151.2},
                          Case{NavaidType::RouteSegment, 10, 20, 12, 24, 11, 22},
                          Case{NavaidType::RouteSegment, -1, 179, 3, 177, 1, 178}}) {
        NavaidRecord record;
        record.type = c.type;
        record.lat = c.lat;
        record.lon = c.lon;
        record.extra2 = c.extra2;
        record.extra3 = c.extra3;
        Viewport view;
        view.Resize(400, 200);
        int invalidated = 0;
        view.hooks.invalidate = [&] { ++invalidated; };
        ASSERT_TRUE(CenterOnRecord(view, record)) << static_cast<int>(c.type);
        EXPECT_DOUBLE_EQ(view.centerLat, c.centerLat) << static_cast<int>(c.type);
        EXPECT_DOUBLE_EQ(view.centerLon, c.centerLon) << static_cast<int>(c.type);
        EXPECT_GE(invalidated, 1) << "the window is told";
    }
}

TEST(CenterOnRecord, APositionThatIsNotANumberChangesNothing) {
    NavaidRecord record;
    record.type = NavaidType::Ndb;
    record.lat = std::nan("");
    Viewport view;
    view.Resize(400, 200);
    EXPECT_FALSE(CenterOnRecord(view, record));
    // NaN compares unequal to 0, so this would fail if the latitude had been stored.
    EXPECT_EQ(view.centerLat, 0);
}

} // namespace
} // namespace kiv
