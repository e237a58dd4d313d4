#include "map/GreatCircleMidpoint.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace kiv {
namespace {

constexpr double kQuarterCircleMetres = kEarthDiameterMetres / 2 * 90 * kDegToRad;

TEST(GreatCircleMidpoint, HalfwayAlongTheGreatCircle) {
    struct Case {
        double lat1, lon1, lat2, lon2, lat, lon;
    };
    for (const auto& c : {Case{0, 0, 0, 90, 0, 45}, Case{0, -10, 0, 10, 0, 0},
                          Case{10, 0, 20, 0, 15, 0}, Case{-30, 45, 30, 45, 0, 45},
                          Case{80, 0, 80, 180, 90, 0}, Case{0, 170, 0, -170, 0, 180}}) {
        const GeoPoint m = GreatCircleMidpoint(c.lat1, c.lon1, c.lat2, c.lon2);
        SCOPED_TRACE(testing::Message()
                     << c.lat1 << "," << c.lon1 << " to " << c.lat2 << "," << c.lon2);
        EXPECT_NEAR(m.lat, c.lat, 1e-6);
        if (std::fabs(c.lat) < 90) {
            EXPECT_NEAR(std::fabs(std::remainder(m.lon - c.lon, 360)), 0, 1e-6);
        }
    }
}

TEST(GreatCircleMidpoint, EqualDistanceToBothEnds) {
    for (const auto& [lat1, lon1, lat2, lon2] :
         {std::array{51.5, -0.25, 40.6, -73.8}, std::array{-33.9, 151.2, 1.35, 103.99},
          std::array{64.1, -21.9, -54.8, -68.3}}) {
        const GeoPoint m = GreatCircleMidpoint(lat1, lon1, lat2, lon2);
        const double whole = GreatCircleMetres(lat1, lon1, lat2, lon2);
        EXPECT_NEAR(GreatCircleMetres(lat1, lon1, m.lat, m.lon), whole / 2, 1.0);
        EXPECT_NEAR(GreatCircleMetres(m.lat, m.lon, lat2, lon2), whole / 2, 1.0);
    }
}

// Halves a line `depth` times, as the map does to draw a great circle, and
// gives the summed length of the pieces; a piece whose midpoint is not a
// number makes the sum not a number.
double HalvedLength(double lat1, double lon1, double lat2, double lon2, int depth) {
    if (depth == 0) return GreatCircleMetres(lat1, lon1, lat2, lon2);
    const GeoPoint m = GreatCircleMidpoint(lat1, lon1, lat2, lon2);
    return HalvedLength(lat1, lon1, m.lat, m.lon, depth - 1) +
           HalvedLength(m.lat, m.lon, lat2, lon2, depth - 1);
}

TEST(GreatCircleMidpoint, AntipodesGetAPointAQuarterCircleFromBoth) {
    for (const auto& [lat1, lon1, lat2, lon2] :
         {std::array{0.0, 0.0, 0.0, 180.0}, std::array{90.0, 0.0, -90.0, 0.0},
          std::array{80.0, 90.0, -80.0, -90.0}, std::array{45.0, 30.0, -45.0, -150.0},
          std::array{0.0, 90.0, 0.0, -90.0}, std::array{-89.9999, 10.0, 89.9999, -170.0}}) {
        SCOPED_TRACE(testing::Message() << lat1 << "," << lon1 << " to " << lat2 << "," << lon2);
        const GeoPoint m = GreatCircleMidpoint(lat1, lon1, lat2, lon2);
        ASSERT_TRUE(std::isfinite(m.lat) && std::isfinite(m.lon));
        EXPECT_NEAR(GreatCircleMetres(lat1, lon1, m.lat, m.lon), kQuarterCircleMetres, 10.0);
        EXPECT_NEAR(GreatCircleMetres(m.lat, m.lon, lat2, lon2), kQuarterCircleMetres, 10.0);
        // Sixty-four pieces that add up to half the earth: the halving follows
        // one great circle and ends in short pieces.
        EXPECT_NEAR(HalvedLength(lat1, lon1, lat2, lon2, 6), 2 * kQuarterCircleMetres, 100.0);
    }
}

} // namespace
} // namespace kiv
