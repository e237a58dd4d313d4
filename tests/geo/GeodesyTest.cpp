/*
 * Checks distances, courses and position offsets on the sphere against values that can be worked
 * out by hand. GreatCircleMetres is the yardstick for the other distance routines: CourseKeeper
 * must return the same metres, and the chord between two UnitVector results must lead to the same
 * distance. OffsetPosition is tested apart, as it counts exactly 60 nm to a degree.
 */
#include "geo/Geodesy.h"

#include "geo/GeoConstants.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(GreatCircle, OneDegreeOfEquatorIsHalfTheDiameterTimesTheFactor) {
    // Half the diameter is the radius, and radius times angle in radians is the arc. It comes to
    // slightly more than 60 nm.
    const double expected = kEarthDiameterMetres / 2 * kDegToRad;
    EXPECT_NEAR(GreatCircleMetres(0, 0, 0, 1), expected, 1.0);
    EXPECT_GT(GreatCircleMetres(0, 0, 0, 1) / kMetresPerNm, 60.0);
    EXPECT_LT(GreatCircleMetres(0, 0, 0, 1) / kMetresPerNm, 60.1);
    EXPECT_EQ(GreatCircleMetres(47.5, -122.3, 47.5, -122.3), 0.0);
}

TEST(GreatCircle, InitialCourseIsNeverNegative) {
    struct Case {
        double lat2, lon2, course;
    };
    // Due west must read 270, not the -90 that an arctangent gives.
    for (auto [lat2, lon2, course] :
         {Case{1, 0, 0}, Case{0, 1, 90}, Case{0, -1, 270}, Case{-1, 0, 180}})
        EXPECT_NEAR(GreatCircleDistanceAndCourse(0, 0, lat2, lon2).course, course, 1e-9)
            << lat2 << ", " << lon2;
}

TEST(CourseKeeper, KeepsTheCourseOnlyWhenAskedFor) {
    CourseKeeper keeper;
    EXPECT_EQ(keeper.lastCourse, 0);
    const double metres = keeper.GreatCircleDistance(0, 0, 0, -1, 0);
    EXPECT_NEAR(keeper.lastCourse, 270, 1e-9);
    EXPECT_EQ(metres, GreatCircleMetres(0, 0, 0, -1));
    // A course due north would have stored 0, so the 270 still there shows that the last argument
    // suppressed the update.
    keeper.GreatCircleDistance(0, 0, 1, 0, 1);
    EXPECT_NEAR(keeper.lastCourse, 270, 1e-9) << "skipCourse leaves lastCourse alone";
}

TEST(HeadingDifference, FoldsIntoHalfCircle) {
    struct Case {
        double a, b, expected;
    };
    // 350 and 10 differ by 340, which is more than half a circle, so the result is 360 - 340 = 20.
    // Exactly 180 stays as it is.
    for (auto [a, b, expected] :
         {Case{350, 10, 20}, Case{10, 350, 20}, Case{0, 180, 180}, Case{180, 0, 180},
          Case{90, 90, 0}, Case{10, 200, 170}, Case{359, 0, 1}})
        EXPECT_DOUBLE_EQ(HeadingDifference(a, b), expected) << a << " vs " << b;
}

TEST(OffsetPosition, MovesBySixtyMilesPerDegree) {
    struct Case {
        double lat, lon, nm, course, expectedLat, expectedLon;
    };
    for (auto c : {Case{10, 20, 60, 0, 11, 20}, Case{0, 0, 60, 90, 0, 1},
                   Case{0, 0, 60, 270, 0, -1}, Case{60, 0, 30, 90, 60, 1.0000000000}}) {
        // OffsetPosition overwrites the position it is given, so each case works on copies.
        double lat = c.lat, lon = c.lon;
        OffsetPosition(c.nm, c.course, lat, lon);
        EXPECT_NEAR(lat, c.expectedLat, 1e-9) << c.course;
        // At 60 degrees a degree of longitude is 30 nm: cos(60) = 0.5.
        EXPECT_NEAR(lon, c.expectedLon, 1e-6) << c.course;
    }
}

TEST(OffsetPosition, NeitherWrapsNorClamps) {
    double lat = 89.5, lon = 179.5;
    OffsetPosition(60, 0, lat, lon);
    EXPECT_NEAR(lat, 90.5, 1e-9);
    // Back to the equator, because near the pole the cosine of the latitude is close to zero and
    // would blow up the step in longitude.
    lat = 0;
    lon = 179.5;
    OffsetPosition(60, 90, lat, lon);
    EXPECT_NEAR(lon, 180.5, 1e-9);
}

TEST(UnitVector, ItsChordGivesTheGreatCircleDistance) {
    struct Case {
        double lat1, lon1, lat2, lon2;
    };
    // The pairs cross the date line, pass over the pole, span a long distance and name one point
    // twice, as longitudes 10 and 370.
    for (auto [lat1, lon1, lat2, lon2] :
         {Case{47.5, -122.3, 47.6, -122.1}, Case{0, 179.99, 0.01, -179.99},
          Case{89.99, 0, 89.99, 180}, Case{-33.9, 151.2, 51.5, -0.1}, Case{10, 10, 10, 370}}) {
        double a[3], b[3];
        UnitVector(lat1, lon1, a);
        UnitVector(lat2, lon2, b);
        // On a unit sphere the chord is twice the sine of half the angle. Its arcsine after
        // halving is therefore half the angle, and times the diameter that gives the arc.
        const double chord =
            std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                      (a[2] - b[2]) * (a[2] - b[2]));
        EXPECT_NEAR(std::asin(chord / 2) * kEarthDiameterMetres,
                    GreatCircleMetres(lat1, lon1, lat2, lon2), 1e-3)
            << lat1 << ", " << lon1 << " to " << lat2 << ", " << lon2;
        EXPECT_NEAR(a[0] * a[0] + a[1] * a[1] + a[2] * a[2], 1, 1e-12);
    }
}

} // namespace
} // namespace kiv
