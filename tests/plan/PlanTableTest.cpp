#include "plan/PlanTable.h"

#include "PlanFixture.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "plan/PlanTexts.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// What the table must come to, worked out here from the geometry and the
// physics themselves. Angles use the program's stated degree factor.
struct Point {
    double lat, lon;
};

Point At(const PlanLeg& leg) {
    return {leg.latitude, leg.longitude};
}

double Nm(Point a, Point b) {
    return GreatCircleMetres(a.lat, a.lon, b.lat, b.lon) / kMetresPerNm;
}

// The magnetic course of a leg: the initial true course plus the variation.
double MagneticCourse(Point a, Point b, double variation) {
    double course = GreatCircleDistanceAndCourse(a.lat, a.lon, b.lat, b.lon).course + variation;
    if (course <= 0) course += 360;
    return course;
}

// The point at fraction f of the straight line through the earth from a to
// b, seen from the center.
Point ChordPoint(Point a, Point b, double f) {
    const auto vector = [](Point p, double v[3]) {
        const double colat = (90 - p.lat) * kDegToRad, lon = p.lon * kDegToRad;
        v[0] = std::sin(colat) * std::sin(lon);
        v[1] = std::cos(colat);
        v[2] = std::sin(colat) * std::cos(lon);
    };
    double va[3], vb[3];
    vector(a, va);
    vector(b, vb);
    const double x = va[0] + f * (vb[0] - va[0]), y = va[1] + f * (vb[1] - va[1]),
                 z = va[2] + f * (vb[2] - va[2]);
    return {90 - std::acos(y / std::sqrt(x * x + y * y + z * z)) / kDegToRad,
            std::atan2(x, z) / kDegToRad};
}

struct Vec2 {
    double east, north;
};

Vec2 Towards(double speed, double directionDeg) {
    return {speed * std::sin(directionDeg * kDegToRad), speed * std::cos(directionDeg * kDegToRad)};
}

Vec2 Mix(Vec2 a, Vec2 b, double f) {
    return {(1 - f) * a.east + f * b.east, (1 - f) * a.north + f * b.north};
}

Vec2 WindAt(const PlanLeg& leg) {
    return Towards(leg.windSpeed, leg.windDirection);
}

// The speed along the course for which air vector + wind = ground vector
// with |air vector| = airspeed: |G e - w| = V, the larger root.
double GroundSpeed(double airspeed, double courseDeg, Vec2 wind) {
    const Vec2 e = Towards(1, courseDeg);
    const double along = e.east * wind.east + e.north * wind.north;
    const double wind2 = wind.east * wind.east + wind.north * wind.north;
    return along + std::sqrt(along * along - wind2 + airspeed * airspeed);
}

void ExpectAt(const PlanLeg& leg, Point expected, const char* what) {
    EXPECT_NEAR(leg.latitude, expected.lat, 1e-9) << what;
    EXPECT_NEAR(leg.longitude, expected.lon, 1e-9) << what;
}

constexpr double kCruise = 9000; // the default profile: 76 kt at 900 fpm up, 140 kt at 1000 down
constexpr double kFeetPerMetre = 1 / kMetresPerFoot;

class PlanTableTest : public test::PlanFixture {
protected:
    // Airport (100 m) - VOR - VOR - airport (200 m), legs of about 23, 92
    // and 23 nm: long enough at both ends to climb and to descend.
    void FourWaypoints() {
        a = Add(NavaidType::Airport, 50, 8, 100);
        v1 = Add(NavaidType::Vor, 50, 8.6, 0, "V1", "V1", kVariation);
        v2 = Add(NavaidType::Vor, 50, 11, 0, "V2", "V2", kVariation);
        b = Add(NavaidType::Airport, 50.2, 11.5, 200);
        SetRoute({a, v1, v2, b});
    }
    // The speed each row's leg is flown at.
    double PhaseSpeed(int row) const {
        if (table.descendAtEnd && row > table.beginDescentRow) return table.profile.descentSpeed;
        if (table.climbAtStart && (table.topOfClimbRow == -1 || row <= table.topOfClimbRow))
            return table.profile.climbSpeed;
        return table.profile.cruiseSpeed;
    }
    void ExpectWindTriangleOnEveryLeg() {
        for (int row = 1; row < table.RowCount(); ++row) {
            const PlanLeg& leg = Row(row);
            const Vec2 wind = Mix(WindAt(Row(row - 1)), WindAt(leg), 0.5);
            const Vec2 ground = Towards(leg.groundSpeed, leg.course);
            // 360 degrees of the program's degree factor are 2e-11 more than
            // a turn: the heading is taken as the angle atan2 gave.
            const Vec2 air = Towards(PhaseSpeed(row), std::remainder(leg.heading, 360.0));
            EXPECT_NEAR(ground.east, air.east + wind.east, 1e-9) << "row " << row;
            EXPECT_NEAR(ground.north, air.north + wind.north, 1e-9) << "row " << row;
            EXPECT_GE(leg.heading, 0);
            EXPECT_LT(leg.heading, 360);
            EXPECT_NEAR(leg.legTime, leg.legDistance / leg.groundSpeed * 60, 1e-9);
        }
    }
    void ExpectTotalsAddUp() {
        double distance = 0, time = 0, fuel = 0;
        for (const PlanLeg& leg : table.legs) {
            distance += leg.legDistance;
            time += leg.legTime;
            fuel += leg.legFuel;
            EXPECT_NEAR(leg.totalDistance, distance, 1e-9);
            EXPECT_NEAR(leg.totalTime, time, 1e-9);
            EXPECT_NEAR(leg.totalFuel, fuel, 1e-9);
        }
    }

    static constexpr double kVariation = 2.5; // degrees west
    int a = -1, v1 = -1, v2 = -1, b = -1;
};

TEST_F(PlanTableTest, InCalmAirTheClimbEndsAtTheTocAndTheDescentStartsAtTheBod) {
    FourWaypoints();
    Recompute();
    ASSERT_EQ(table.RowCount(), 6);
    EXPECT_EQ(Row(0).kind, a);
    EXPECT_EQ(Row(1).kind, kTopOfClimbRow);
    EXPECT_EQ(Row(2).kind, v1);
    EXPECT_EQ(Row(3).kind, v2);
    EXPECT_EQ(Row(4).kind, kBeginDescentRow);
    EXPECT_EQ(Row(5).kind, b);
    EXPECT_EQ(table.topOfClimbRow, 1);
    EXPECT_EQ(table.beginDescentRow, 4);
    EXPECT_TRUE(table.climbAtStart);
    EXPECT_TRUE(table.descendAtEnd);

    const Point pa{50, 8}, p1{50, 8.6}, p2{50, 11}, pb{50.2, 11.5};
    const double altA = 100 * kFeetPerMetre, altB = 200 * kFeetPerMetre;
    // Up at 900 ft per minute and 76 kt: cruise altitude after this much of the first leg.
    const double climbNm = (kCruise - altA) / 900 * 76 / 60;
    ExpectAt(Row(1), ChordPoint(pa, p1, climbNm / Nm(pa, p1)), "TOC");
    // Down at 1000 ft per minute and 140 kt from this far before the destination.
    const double descentNm = (kCruise - altB) / 1000 * 140 / 60;
    ExpectAt(Row(4), ChordPoint(p2, pb, 1 - descentNm / Nm(p2, pb)), "BOD");

    EXPECT_DOUBLE_EQ(Row(0).altitude, altA);
    for (int row : {1, 2, 3, 4}) EXPECT_EQ(Row(row).altitude, kCruise) << "row " << row;
    EXPECT_DOUBLE_EQ(Row(5).altitude, altB);
    // Flown as computed: the climb reaches the cruise altitude on the TOC row
    // and the descent from the BOD row ends at the destination. (The rows lie
    // on the chord, a few metres off the arc's fraction.)
    EXPECT_NEAR(altA + 900 * Row(1).legDistance / 76 * 60, kCruise, 0.5);
    EXPECT_NEAR(kCruise - 1000 * Row(5).legDistance / 140 * 60, altB, 0.5);

    const struct {
        int row;
        Point from, to;
        double speed;
    } legs[] = {{1, pa, At(Row(1)), 76},
                {2, At(Row(1)), p1, 140},
                {3, p1, p2, 140},
                {4, p2, At(Row(4)), 140},
                {5, At(Row(4)), pb, 140}};
    for (const auto& leg : legs) {
        const PlanLeg& row = Row(leg.row);
        EXPECT_NEAR(row.legDistance, Nm(leg.from, leg.to), 1e-9) << "row " << leg.row;
        EXPECT_NEAR(row.course, MagneticCourse(leg.from, leg.to, kVariation), 1e-9);
        EXPECT_NEAR(row.heading, row.course, 1e-9) << "no wind: heading is course";
        EXPECT_NEAR(row.groundSpeed, leg.speed, 1e-9);
        EXPECT_NEAR(row.legTime, row.legDistance / leg.speed * 60, 1e-9);
        EXPECT_NEAR(row.legFuel, 14.1 * row.legTime / 60, 1e-9);
        EXPECT_EQ(row.windSpeed, 0);
    }
    EXPECT_EQ(Row(0).legDistance, 0);
    EXPECT_EQ(Row(0).legTime, 0);
    ExpectTotalsAddUp();
    ExpectWindTriangleOnEveryLeg();
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(PlanTableTest, WithWindEveryLegSolvesTheTriangleAndTocAndBodUseTheWholeLeg) {
    FourWaypoints();
    plan.planWinds[a] = {25, 270};
    plan.planWinds[v1] = {40, 300};
    plan.planWinds[v2] = {15, 200};
    plan.planWinds[b] = {30, 90};
    Recompute();
    ASSERT_EQ(table.RowCount(), 6);
    ASSERT_EQ(Row(1).kind, kTopOfClimbRow);
    ASSERT_EQ(Row(4).kind, kBeginDescentRow);

    // Each waypoint keeps its wind as the direction it blows towards, magnetic.
    const struct {
        int row;
        double speed, from;
    } winds[] = {{0, 25, 270}, {2, 40, 300}, {3, 15, 200}, {5, 30, 90}};
    for (const auto& w : winds) {
        EXPECT_EQ(Row(w.row).windSpeed, w.speed);
        EXPECT_NEAR(Row(w.row).windDirection, std::fmod(w.from + 180 + kVariation, 360), 1e-9);
    }

    const Point pa{50, 8}, p1{50, 8.6}, p2{50, 11}, pb{50.2, 11.5};
    const double altA = 100 * kFeetPerMetre, altB = 200 * kFeetPerMetre;
    // The TOC: the climb at the ground speed of the whole first leg, in the
    // wind halfway along it.
    {
        const Vec2 wind = Mix(WindAt(Row(0)), WindAt(Row(2)), 0.5);
        const double g = GroundSpeed(76, MagneticCourse(pa, p1, kVariation), wind);
        const double f = (kCruise - altA) / (900 * Nm(pa, p1) / g * 60);
        ExpectAt(Row(1), ChordPoint(pa, p1, f), "TOC");
        const Vec2 there = Mix(WindAt(Row(0)), WindAt(Row(2)), f);
        EXPECT_NEAR(WindAt(Row(1)).east, there.east, 1e-9);
        EXPECT_NEAR(WindAt(Row(1)).north, there.north, 1e-9);
    }
    // The BOD: the descent at the ground speed of the whole last leg.
    {
        const Vec2 wind = Mix(WindAt(Row(3)), WindAt(Row(5)), 0.5);
        const double g = GroundSpeed(140, MagneticCourse(p2, pb, kVariation), wind);
        const double needed = altB + 1000 * Nm(p2, pb) / g * 60;
        ExpectAt(Row(4), ChordPoint(p2, pb, (needed - kCruise) / (needed - altB)), "BOD");
        const Vec2 there =
            Mix(WindAt(Row(3)), WindAt(Row(5)), (needed - kCruise) / (needed - altB));
        EXPECT_NEAR(WindAt(Row(4)).east, there.east, 1e-9);
        EXPECT_NEAR(WindAt(Row(4)).north, there.north, 1e-9);
    }
    ExpectWindTriangleOnEveryLeg();
    ExpectTotalsAddUp();
    // A wind from the west speeds the cruise east above 140 kt.
    EXPECT_GT(Row(3).groundSpeed, 140);
}

TEST_F(PlanTableTest, AirportsTooCloseForCruiseGetOneTocBodWhereClimbAndDescentMeet) {
    const int from = Add(NavaidType::Airport, 50, 8, 0);
    const int to = Add(NavaidType::Airport, 50, 8.4, 0);
    SetRoute({from, to});
    Recompute();
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(Row(1).kind, kTopOfClimbBeginDescentRow);
    EXPECT_EQ(table.topOfClimbRow, 1);
    EXPECT_EQ(table.beginDescentRow, 1);
    EXPECT_EQ(CountKind(kTopOfClimbRow) + CountKind(kBeginDescentRow), 0);

    const Point pa{50, 8}, pb{50, 8.4};
    // Up at 900 ft/min and 76 kt, down at 1000 ft/min and 140 kt, from 0 to 0 ft.
    const double up = 900.0 / 76, down = 1000.0 / 140;
    ExpectAt(Row(1), ChordPoint(pa, pb, down / (up + down)), "TOC/BOD");
    const double climbed = up * Row(1).legDistance * 60;
    const double descended = down * Row(2).legDistance * 60;
    EXPECT_NEAR(Row(1).altitude, climbed, 0.5);
    EXPECT_NEAR(Row(1).altitude, descended, 0.5);
    EXPECT_LT(Row(1).altitude, kCruise);
    EXPECT_EQ(Row(0).altitude, 0);
    EXPECT_EQ(Row(2).altitude, 0);
    EXPECT_NEAR(Row(1).groundSpeed, 76, 1e-9);
    EXPECT_NEAR(Row(2).groundSpeed, 140, 1e-9);
    ExpectWindTriangleOnEveryLeg();
}

TEST_F(PlanTableTest, ADescentThatCannotFitAfterTheTocMergesTheTwo) {
    // 15 nm to the VOR (the climb needs 12.7), then 5 nm to the airport.
    const int from = Add(NavaidType::Airport, 50, 8, 0);
    const int vor = Add(NavaidType::Vor, 50, 8.39);
    const int to = Add(NavaidType::Airport, 50, 8.52, 0);
    SetRoute({from, vor, to});
    Recompute();
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(Row(1).kind, kTopOfClimbBeginDescentRow);
    EXPECT_EQ(Row(2).kind, vor);
    EXPECT_EQ(CountKind(kTopOfClimbRow) + CountKind(kBeginDescentRow), 0);
    EXPECT_EQ(table.topOfClimbRow, 1);
    EXPECT_EQ(table.beginDescentRow, 1);

    const Point pa{50, 8}, pv{50, 8.39}, pb{50, 8.52};
    const double up = 900.0 / 76, down = 1000.0 / 140;
    // The VOR must be crossed high enough to descend to the airport...
    const double atVor = down * Nm(pv, pb) * 60;
    EXPECT_NEAR(Row(2).altitude, atVor, 1e-6);
    // ...and the climb from the departure meets the descent to the VOR.
    const double d = Nm(pa, pv);
    ExpectAt(Row(1), ChordPoint(pa, pv, (atVor + d * 60 * down) / (d * 60 * (up + down))),
             "TOC/BOD");
    EXPECT_NEAR(Row(1).altitude, up * Row(1).legDistance * 60, 0.5);
    EXPECT_NEAR(Row(1).altitude, atVor + down * Row(2).legDistance * 60, 0.5);
    EXPECT_LT(Row(1).altitude, kCruise);
    EXPECT_EQ(Row(0).altitude, 0);
    ExpectWindTriangleOnEveryLeg();
}

TEST_F(PlanTableTest, FromAVorToAnAirportThereIsNoClimb) {
    const int vor = Add(NavaidType::Vor, 50, 8);
    const int vor2 = Add(NavaidType::Vor, 50, 9);
    const int to = Add(NavaidType::Airport, 50, 9.6, 0);
    SetRoute({vor, vor2, to});
    Recompute();
    EXPECT_FALSE(table.climbAtStart);
    EXPECT_TRUE(table.descendAtEnd);
    EXPECT_EQ(CountKind(kTopOfClimbRow), 0);
    EXPECT_EQ(table.topOfClimbRow, -1);
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(Row(0).altitude, kCruise);
    EXPECT_EQ(Row(1).altitude, kCruise);
    EXPECT_EQ(Row(2).kind, kBeginDescentRow);
    EXPECT_EQ(Row(3).altitude, 0);
}

TEST_F(PlanTableTest, FromAnAirportToAVorOnlyClimbs) {
    const int from = Add(NavaidType::Airport, 50, 8, 0);
    const int nearVor = Add(NavaidType::Vor, 50, 8.13); // about 5 nm
    SetRoute({from, nearVor});
    Recompute();
    EXPECT_TRUE(table.climbAtStart);
    EXPECT_FALSE(table.descendAtEnd);
    ASSERT_EQ(table.RowCount(), 2);
    // The altitude reached at 900 ft/min and 76 kt.
    EXPECT_NEAR(Row(1).altitude, 900 * Nm({50, 8}, {50, 8.13}) / 76 * 60, 1e-6);
    EXPECT_LT(Row(1).altitude, kCruise);

    const int farVor = Add(NavaidType::Vor, 50, 10);
    SetRoute({from, farVor});
    Recompute();
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(Row(1).kind, kTopOfClimbRow);
    EXPECT_EQ(Row(2).altitude, kCruise) << "capped at the cruise altitude";
    EXPECT_EQ(table.beginDescentRow, -1);
}

TEST_F(PlanTableTest, ADescendingFlightLeavesTheDepartureOnTheGround) {
    // 1500 m up to sea level in 5 nm: no climb, and the departure does not
    // sink to the 2143 ft the descent alone would ask for.
    const int high = Add(NavaidType::Airport, 50, 8, 1500);
    const int low = Add(NavaidType::Airport, 50, 8.13, 0);
    SetRoute({high, low});
    Recompute();
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_DOUBLE_EQ(Row(0).altitude, 1500 * kFeetPerMetre);
    EXPECT_EQ(Row(1).altitude, 0);
    EXPECT_NEAR(Row(1).groundSpeed, 140, 1e-9);
}

TEST_F(PlanTableTest, ABodThatGoesInBeforeTheTocKeepsTheTocMarkerOnItsRow) {
    // The climb passes V1 at 8900 ft and ends 0.14 nm later, just before V2;
    // the destination lies 20.1 nm after V2, a little too near to descend
    // from cruise altitude at V2 or at the TOC, so the BOD comes before the TOC.
    const auto lon = [](double nm) { return nm * kMetresPerNm / kMetresPerDegree; };
    const int from = Add(NavaidType::Airport, 0, 0, 0);
    const int vor1 = Add(NavaidType::Vor, 0, lon(12.526));
    const int vor2 = Add(NavaidType::Vor, 0, lon(13.5));
    const int to = Add(NavaidType::Airport, 0, lon(33.6), 0);
    SetRoute({from, vor1, vor2, to});
    Recompute(); // checks that each marker is on its row
    ASSERT_EQ(table.RowCount(), 6);
    EXPECT_EQ(Row(2).kind, kBeginDescentRow);
    EXPECT_EQ(Row(3).kind, kTopOfClimbRow);
    EXPECT_EQ(table.topOfClimbRow, 3);
    EXPECT_EQ(table.beginDescentRow, 2);
}

TEST_F(PlanTableTest, GroundEndsAndTheirAltitudes) {
    struct Case {
        NavaidType type;
        int metres;
        bool ground;
        double feet;
    };
    for (const Case& c :
         {Case{NavaidType::Airport, 0, true, 0},
          Case{NavaidType::Airport, 610, true, 610 * kFeetPerMetre},
          Case{NavaidType::Ils, 0, true, kCruise},
          Case{NavaidType::Ils, 30, true, 30 * kFeetPerMetre},
          Case{NavaidType::Runway, 0, true, kCruise},
          Case{NavaidType::Runway, 300, true, 300 * kFeetPerMetre},
          Case{NavaidType::Vor, 500, false, kCruise}, Case{NavaidType::Ndb, 500, false, kCruise},
          Case{NavaidType::GpsFix, 0, false, kCruise}}) {
        const int end = Add(c.type, 50, 8, c.metres);
        const int middle = Add(NavaidType::Waypoint, 50, 9);
        SetRoute({end, middle, end});
        Recompute();
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(table.climbAtStart, c.ground) << "type " << type;
        EXPECT_EQ(table.descendAtEnd, c.ground) << "type " << type;
        EXPECT_DOUBLE_EQ(Row(0).altitude, c.feet) << "type " << type;
        EXPECT_DOUBLE_EQ(Row(table.RowCount() - 1).altitude, c.feet) << "type " << type;
        ExpectAllFinite();
    }
}

TEST_F(PlanTableTest, WithoutWindsEveryHeadingIsTheCourse) {
    FourWaypoints();
    Recompute();
    for (const PlanLeg& leg : table.legs) {
        EXPECT_EQ(leg.windSpeed, 0);
        EXPECT_NEAR(leg.heading, std::fmod(leg.course, 360), 1e-9);
    }
}

TEST_F(PlanTableTest, AWindTooStrongWarnsOnceAndClearsTimesSoFar) {
    // Airport to three VORs: only the climb pass runs, and its last leg has
    // a cross wind of 150 kt halfway, more than any speed of the aircraft.
    const int from = Add(NavaidType::Airport, 50, 8, 0);
    const int w1 = Add(NavaidType::Vor, 50, 9);
    const int w2 = Add(NavaidType::Vor, 50, 10);
    const int w3 = Add(NavaidType::Vor, 50, 11);
    SetRoute({from, w1, w2, w3});
    plan.planWinds[w3] = {300, 0};
    Recompute();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, kWindExceedsText);
    EXPECT_TRUE(table.windWarningShown);
    EXPECT_EQ(Row(1).kind, kTopOfClimbRow) << "the TOC did not need the failing leg";
    for (int row = 1; row < table.RowCount(); ++row) {
        EXPECT_EQ(Row(row).legTime, 0) << "row " << row;
        EXPECT_EQ(Row(row).totalTime, 0);
        EXPECT_EQ(Row(row).legFuel, 0);
        EXPECT_EQ(Row(row).totalFuel, 0);
        EXPECT_GT(Row(row).legDistance, 0) << "distances stay";
    }
    ExpectAllFinite();
    Recompute();
    EXPECT_EQ(notifier.messages.size(), 1u) << "once until the winds change";
    table.windWarningShown = false;
    Recompute();
    EXPECT_EQ(notifier.messages.size(), 2u);
}

TEST_F(PlanTableTest, AWindThatDefeatsTheClimbLeavesOutItsToc) {
    // 100 kt across the first leg: too much at 76 kt, not at 140.
    const int from = Add(NavaidType::Airport, 50, 8, 0);
    const int w1 = Add(NavaidType::Vor, 50, 9);
    const int w2 = Add(NavaidType::Vor, 50, 10);
    SetRoute({from, w1, w2});
    plan.planWinds[from] = {100, 0};
    plan.planWinds[w1] = {100, 0};
    Recompute();
    EXPECT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(Row(1).kind, w1) << "no TOC in the first leg";
    EXPECT_EQ(Row(1).legTime, 0);
    EXPECT_EQ(Row(1).legFuel, 0);
    ExpectAllFinite();
}

TEST_F(PlanTableTest, ANavaidTwiceInTheRouteHasOneWind) {
    const int x = Add(NavaidType::Vor, 50, 8);
    const int y = Add(NavaidType::Vor, 50, 9);
    SetRoute({x, y, x});
    plan.planWinds[x] = {20, 270};
    Recompute();
    EXPECT_EQ(Row(0).windSpeed, 20);
    EXPECT_EQ(Row(2).windSpeed, 20);
    EXPECT_EQ(Row(0).windDirection, Row(2).windDirection);
    // Deleting one of its rows leaves the wind of the other.
    plan.RemoveRouteEntry(2);
    Recompute();
    EXPECT_EQ(Row(0).windSpeed, 20);
    plan.RemoveRouteEntry(0);
    EXPECT_EQ(plan.planWinds.count(x), 0u);
}

TEST_F(PlanTableTest, RowsAndRouteIndicesMapAroundPseudoRows) {
    // The climb ends in the second leg: the TOC is row 2.
    const int from = Add(NavaidType::Airport, 50, 8, 0);
    const int nearVor = Add(NavaidType::Vor, 50, 8.1);
    const int farVor = Add(NavaidType::Vor, 50, 10);
    SetRoute({from, nearVor, farVor});
    Recompute();
    ASSERT_EQ(Row(2).kind, kTopOfClimbRow);
    EXPECT_EQ(table.RowToRouteIndex(3), 2);
    EXPECT_EQ(table.RowToRouteIndex(2), -1);
    EXPECT_EQ(table.RowToRouteIndex(1), 1);
    EXPECT_EQ(table.RouteIndexToRow(2), 3);
    EXPECT_EQ(table.RouteIndexToRow(1), 1);
    EXPECT_EQ(table.RouteIndexToRow(0), 0);
    EXPECT_EQ(table.RowToRouteIndex(4), -1) << "outside the table";
    EXPECT_EQ(table.KindOfRow(doc, 2), kTopOfClimbRow);
    EXPECT_EQ(table.KindOfRow(doc, 1), static_cast<int>(NavaidType::Vor));
}

TEST_F(PlanTableTest, OneEntryGivesOneRowAndNoneGivesAnEmptyTable) {
    const int only = Add(NavaidType::Airport, 50, 8, 100);
    SetRoute({only});
    Recompute();
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(Row(0).legDistance, 0);
    EXPECT_EQ(Row(0).totalTime, 0);
    EXPECT_EQ(table.topOfClimbRow, -1);
    EXPECT_EQ(table.beginDescentRow, -1);
    plan.planRoute.clear();
    Recompute();
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.dpLastRow, -1);
    EXPECT_EQ(table.starFirstRow, -1);
}

TEST_F(PlanTableTest, TheFirstComputationOfANewTableIsAlreadyRight) {
    // A new window's table starts without ground ends; a first computation
    // must not take those stale flags (destination at cruise altitude, BOD
    // on the airport itself).
    FourWaypoints();
    Recompute();
    const std::vector<PlanLeg> first = table.legs;
    EXPECT_DOUBLE_EQ(first.back().altitude, 200 * kFeetPerMetre);
    ASSERT_EQ(first[4].kind, kBeginDescentRow);
    EXPECT_GT(Nm(At(first[4]), At(first[5])), 10);
    Recompute();
    ASSERT_EQ(table.legs.size(), first.size());
    for (size_t row = 0; row < first.size(); ++row) {
        EXPECT_EQ(table.legs[row].kind, first[row].kind);
        EXPECT_EQ(table.legs[row].altitude, first[row].altitude);
        EXPECT_EQ(table.legs[row].latitude, first[row].latitude);
        EXPECT_EQ(table.legs[row].longitude, first[row].longitude);
    }
    // A table reused for another route starts from that route's ends too.
    const int vor = Add(NavaidType::Vor, 50, 12);
    SetRoute({a, v1, v2, vor});
    Recompute();
    EXPECT_FALSE(table.descendAtEnd);
    EXPECT_EQ(CountKind(kBeginDescentRow), 0);
}

TEST_F(PlanTableTest, NoSpeedNoLengthAndOutOfReachAltitudesGiveNoNaN) {
    FourWaypoints();
    // No airspeed at all: every leg fails, with one warning.
    table.profile.climbSpeed = table.profile.cruiseSpeed = table.profile.descentSpeed = 0;
    Recompute();
    ExpectAllFinite();
    EXPECT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(CountKind(kTopOfClimbRow) + CountKind(kBeginDescentRow), 0);

    // No climb or descent rate: no TOC or BOD can be placed.
    table = PlanTable();
    table.profile.climbRate = table.profile.descentRate = 0;
    Recompute();
    ExpectAllFinite();

    // Legs of no length: the same airport twice, and a VOR twice.
    table = PlanTable();
    SetRoute({a, a});
    Recompute();
    ExpectAllFinite();
    EXPECT_EQ(Row(table.RowCount() - 1).legTime, 0);
    SetRoute({a, v1, v1, b});
    Recompute();
    ExpectAllFinite();

    // A departure above the cruise altitude: its TOC is at the airport, not behind it.
    const int high = Add(NavaidType::Airport, 50, 8, 4000);
    SetRoute({high, v1, v2, b});
    Recompute();
    ExpectAllFinite();
    ASSERT_EQ(Row(1).kind, kTopOfClimbRow);
    EXPECT_NEAR(Row(1).legDistance, 0, 1e-9);
    // A destination the climb cannot reach within the leg: the TOC/BOD stays
    // on the leg, at most at its end.
    const int low = Add(NavaidType::Airport, 50, 8.3, 0);
    const int peak = Add(NavaidType::Airport, 50, 8.4, 2500);
    SetRoute({low, peak});
    Recompute();
    ExpectAllFinite();
    for (int row = 1; row < table.RowCount(); ++row)
        EXPECT_LE(Row(row).legDistance, Nm({50, 8.3}, {50, 8.4}) + 1e-9);
}

TEST_F(PlanTableTest, ARefreshAskedForDuringARefreshOnlyBeeps) {
    FourWaypoints();
    int shown = 0;
    bool nested = true;
    table.showRows = [&] {
        ++shown;
        nested = table.RefreshPlanList(doc, plan);
    };
    EXPECT_TRUE(table.RefreshPlanList(doc, plan));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(notifier.beeps, 1);
    EXPECT_EQ(table.RowCount(), 6);
}

} // namespace
} // namespace kiv
