#include "plan/LegMath.h"

#include "geo/GeoConstants.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(PointAlongLeg, RunsAlongTheChordFromOneEndToTheOther) {
    struct Case {
        double latA, lonA, latB, lonB, f, lat, lon;
    };
    for (const Case& c : {
             Case{10, 20, 30, 40, 0, 10, 20},
             Case{10, 20, 30, 40, 1, 30, 40},
             // Along a meridian and the equator the chord's middle is the arc's.
             Case{0, 5, 40, 5, 0.5, 20, 5},
             Case{0, -30, 0, 50, 0.5, 0, 10},
             // Across the date line the short way.
             Case{0, 170, 0, -170, 0.5, 0, 180},
         }) {
        const LegPoint p = PointAlongLeg(c.latA, c.lonA, c.latB, c.lonB, c.f);
        EXPECT_NEAR(p.lat, c.lat, 1e-9) << c.latA << "," << c.lonA << " f " << c.f;
        EXPECT_NEAR(std::remainder(p.lon - c.lon, 360.0), 0, 1e-9);
    }
    // A quarter of the chord from the equator to the pole is not a quarter of
    // the arc: tan(lat) = 0.25 / 0.75.
    EXPECT_NEAR(PointAlongLeg(0, 0, 90, 0, 0.25).lat, std::atan(1.0 / 3) / kDegToRad, 1e-9);
}

TEST(PointAlongLeg, BetweenAntipodesStaysAtTheStart) {
    const LegPoint p = PointAlongLeg(10, 20, -10, -160, 0.5);
    EXPECT_EQ(p.lat, 10);
    EXPECT_EQ(p.lon, 20);
}

TEST(InterpolateWind, MixesTheWindsAsVectors) {
    struct Case {
        double s1, d1, s2, d2, f, speed, direction;
    };
    for (const Case& c : {
             Case{10, 90, 10, 90, 0.3, 10, 90},
             Case{10, 0, 10, 90, 0.5, std::sqrt(50.0), 45},
             Case{20, 350, 20, 10, 0.5, 20 * std::cos(10 * kDegToRad), 0},
             Case{30, 180, 10, 0, 0.5, 10, 180},
             Case{10, 270, 40, 180, 0, 10, 270},
             // Two calms: speed 0, but the direction still mixed.
             Case{0, 0, 0, 90, 0.5, 0, 45},
             Case{0, 200, 0, 200, 0.5, 0, 200},
         }) {
        const LegWind w = InterpolateWind(c.s1, c.d1, c.s2, c.d2, c.f);
        EXPECT_NEAR(w.speed, c.speed, 1e-9) << c.s1 << "@" << c.d1 << " " << c.s2 << "@" << c.d2;
        EXPECT_NEAR(std::remainder(w.direction - c.direction, 360.0), 0, 1e-7);
        EXPECT_GE(w.direction, 0);
        EXPECT_LE(w.direction, 360);
    }
}

TEST(SolveWindTriangle, GroundVectorIsAirVectorPlusWind) {
    struct Case {
        double v, course, w, d;
    };
    for (const Case& c :
         {Case{140, 90, 0, 0}, Case{140, 90, 30, 270}, Case{140, 90, 30, 90}, Case{76, 10, 40, 135},
          Case{450, 359, 120, 200}, Case{100, 380, 99, 10}}) {
        const auto solved = SolveWindTriangle(c.v, c.course, c.w, c.d);
        ASSERT_TRUE(solved) << c.course << " " << c.w << "@" << c.d;
        // The program's degree factor makes 360 degrees 2e-11 more than a
        // turn: the heading is compared as the angle atan2 gave.
        const double k = c.course * kDegToRad,
                     h = std::remainder(solved->heading, 360.0) * kDegToRad, d = c.d * kDegToRad;
        EXPECT_NEAR(solved->groundSpeed * std::sin(k), c.v * std::sin(h) + c.w * std::sin(d), 1e-9);
        EXPECT_NEAR(solved->groundSpeed * std::cos(k), c.v * std::cos(h) + c.w * std::cos(d), 1e-9);
        EXPECT_GE(solved->heading, 0);
        EXPECT_LT(solved->heading, 360);
        EXPECT_GT(solved->groundSpeed, 0);
    }
    // Calm: the heading is the course, the ground speed the airspeed.
    const auto calm = SolveWindTriangle(140, 123, 0, 0);
    EXPECT_NEAR(calm->heading, 123, 1e-9);
    EXPECT_NEAR(calm->groundSpeed, 140, 1e-9);
    // Straight head and tail winds.
    EXPECT_NEAR(SolveWindTriangle(140, 0, 40, 180)->groundSpeed, 100, 1e-9);
    EXPECT_NEAR(SolveWindTriangle(140, 0, 40, 0)->groundSpeed, 180, 1e-9);
}

TEST(SolveWindTriangle, FailsWhereTheAircraftCannotMakeWay) {
    // A cross wind stronger than the aircraft.
    EXPECT_FALSE(SolveWindTriangle(76, 90, 100, 0));
    // A head wind stronger than the aircraft, and one exactly as strong on a
    // course whose sine and cosine are exact: no ground speed at all.
    EXPECT_FALSE(SolveWindTriangle(76, 0, 100, 180));
    EXPECT_FALSE(SolveWindTriangle(100, 0, 100, 180));
    // No airspeed in calm air.
    EXPECT_FALSE(SolveWindTriangle(0, 45, 0, 0));
    // A tail wind stronger than the aircraft still carries it along the course.
    EXPECT_NEAR(SolveWindTriangle(76, 0, 100, 0)->groundSpeed, 176, 1e-9);
}

} // namespace
} // namespace kiv
