/*
 * Tests the automatic routing, which fills one leg of the plan with waypoints about one ideal
 * distance apart, taking navaids of the allowed types or else numbered GPS fixes. Tests add
 * records, set a route of record indexes and run AutoRoute, which takes the leg from the table's
 * selected row and keeps clear of a recognised STAR. The later tests call FindRouteCandidate and
 * FindApproachFix directly, one of them against a plain scan. Most positions lie on or near the
 * equator, where a degree is about 111.2 km in either direction.
 */
#include "plan/AutoRoute.h"

#include "PlanFixture.h"
#include "geo/Geodesy.h"
#include "plan/PlanTexts.h"
#include "support/ProcedureFixtures.h"
#include "support/ReferenceScan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kiv {
namespace {

// The ideal distance of 149 km in metres; the expected steps hold only while the options keep that
// value.
constexpr double kIdealMetres = 149000;

class AutoRouteTest : public test::PlanFixture {
protected:
    AutoRouteTest() {
        // Counts the requests to redraw the map, so that tests can tell a finished run from one
        // that was broken off.
        plan.views.invalidateMap = [this](bool) { ++repaints; };
    }
    // Ends that never take part as candidates themselves.
    int Fix(double lat, double lon) { return Add(NavaidType::GpsFix, lat, lon, 0, "F", "Fix"); }
    // The table must match the route before AutoRoute runs, because the leg is chosen by table
    // row. Tests that look at the rows first make the two calls themselves.
    AutoRouteOutcome Route() {
        table.RecomputePlan(doc, plan); // the window shows the route it routes
        return AutoRoute(doc, plan, table, options);
    }
    // Takes record indexes, as planRoute holds them, not positions in the route.
    double Metres(int a, int b) const {
        const NavaidRecord &ra = doc.records[static_cast<size_t>(a)],
                           &rb = doc.records[static_cast<size_t>(b)];
        return GreatCircleMetres(ra.lat, ra.lon, rb.lat, rb.lon);
    }
    bool IsFix(int record) const {
        return doc.records[static_cast<size_t>(record)].type == NavaidType::GpsFix;
    }

    AutoRouteOptions options;
    int repaints = 0;
};

// Nothing is inserted, yet the run counts as routed: it ends with the ready text and one redraw.
TEST_F(AutoRouteTest, ALegShorterThanTheIdealDistanceIsLeftAlone) {
    const int a = Fix(0, 0), b = Fix(0, 1); // 111 km
    SetRoute({a, b});
    EXPECT_EQ(Route(), AutoRouteOutcome::Routed);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{a, b}));
    EXPECT_EQ(notifier.statuses, (std::vector<std::string>{kReadyText}));
    EXPECT_EQ(repaints, 1);
}

TEST_F(AutoRouteTest, ALegOfOneToTwoIdealDistancesAimsAtItsMiddle) {
    const int a = Add(NavaidType::Vor, 0, 0, 0, "A", "Alpha");
    // 222 km lies between 149 and 298, so the target is halfway at longitude 1. A full step of 149
    // km would end at 1.34 and leave a short rest of 73 km.
    const int b = Fix(0, 2); // 222 km, no other VOR anywhere
    SetRoute({a, b});
    Route();
    ASSERT_EQ(plan.planRoute.size(), 3u);
    const int fix = plan.planRoute[1];
    ASSERT_TRUE(IsFix(fix));
    EXPECT_NEAR(doc.records[static_cast<size_t>(fix)].lat, 0, 1e-6);
    EXPECT_NEAR(doc.records[static_cast<size_t>(fix)].lon, 1, 1e-6);
    EXPECT_STREQ(doc.records[static_cast<size_t>(fix)].ident, "1") << "a numbered fix";
    // The status names the waypoint that the step starts from.
    EXPECT_EQ(notifier.statuses,
              (std::vector<std::string>{std::string(kRoutingFromText) + "Alpha", kReadyText}));
    ASSERT_EQ(table.RowCount(), 3) << "recomputed";
}

TEST_F(AutoRouteTest, WithNoVorNearTheLineGpsFixesStepOneIdealDistanceAtATime) {
    const int a = Fix(0, 0), b = Fix(0, 10); // 1112 km
    Add(NavaidType::Vor, 5, 5);              // far off the line: more than 2 x 149 km from any step
    SetRoute({a, b});
    Route();
    // 149 km six times, then the middle of the last 218 km.
    ASSERT_EQ(plan.planRoute.size(), 9u);
    for (size_t k = 1; k + 1 < plan.planRoute.size(); ++k) ASSERT_TRUE(IsFix(plan.planRoute[k]));
    for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(Metres(plan.planRoute[k], plan.planRoute[k + 1]), kIdealMetres, 1500)
            << "step " << k;
    EXPECT_NEAR(Metres(plan.planRoute[6], plan.planRoute[7]),
                Metres(plan.planRoute[7], plan.planRoute[8]), 500);
    EXPECT_LT(Metres(plan.planRoute[7], b), kIdealMetres);
}

TEST_F(AutoRouteTest, ACandidateMustGainAKilometreOnTheDestination) {
    const int a = Fix(0, 0), b = Fix(0, 2);
    // The gain is measured against the previous waypoint's own distance to the destination. This
    // VOR is the nearest to the target point but gains too little, so a fix goes in instead.
    const int hardlyCloser = Add(NavaidType::Vor, 0, 0.0045); // 0.5 km nearer to b than a is
    SetRoute({a, b});
    Route();
    ASSERT_EQ(plan.planRoute.size(), 3u);
    EXPECT_NE(plan.planRoute[1], hardlyCloser);
    EXPECT_TRUE(IsFix(plan.planRoute[1]));

    const int closer = Add(NavaidType::Vor, 0, 0.0135); // 1.5 km nearer: taken
    SetRoute({a, b});
    Route();
    // The routing goes on from this VOR with some 221 km left, so more waypoints may follow it.
    ASSERT_GE(plan.planRoute.size(), 3u);
    EXPECT_EQ(plan.planRoute[1], closer);
}

TEST_F(AutoRouteTest, ACandidateMustLieWithinTwoIdealDistancesOfThePreviousWaypoint) {
    const int a = Fix(0, 0), b = Fix(0, 10);
    // The target of the first step is (0, 1.34), only 278 km from this VOR. It is refused for its
    // 315 km from the start, where the limit is 2 x 149 = 298.
    const int tooFar = Add(NavaidType::Vor, 2.5, 1.34); // 315 km from a
    SetRoute({a, b});
    Route();
    EXPECT_TRUE(IsFix(plan.planRoute[1]));
    EXPECT_EQ(std::count(plan.planRoute.begin(), plan.planRoute.end(), tooFar), 0);

    const int reachable = Add(NavaidType::Vor, 2.0, 1.34); // 268 km from a
    SetRoute({a, b});
    Route();
    EXPECT_EQ(plan.planRoute[1], reachable);
}

TEST_F(AutoRouteTest, ADestinationAirportFirstGetsItsApproachVor) {
    const int a = Fix(0, 0);
    const int airport = Add(NavaidType::Airport, 0, 2, 0, "DEST");
    // Scores (1 + 0.02 (2 a2 + a1)) d: on the course 22 km out 22 239; 11 km
    // to the side about 32 400; 5.6 km beyond the airport about 25 600.
    const int onCourse = Add(NavaidType::Vor, 0, 1.8);
    Add(NavaidType::Vor, 0.1, 2);
    // Nearest to the airport, but it loses: its course to the airport is 180 degrees off, so its
    // 5.56 km count 1 + 0.02 * 180 = 4.6 times.
    Add(NavaidType::Vor, 0, 2.05);
    Add(NavaidType::Ndb, 0, 1.95); // not asked for while a VOR qualifies
    SetRoute({a, airport});
    Route();
    // The routing then goes to the VOR, which it reaches in one step.
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{a, onCourse, airport}));
}

TEST_F(AutoRouteTest, WithoutAQualifyingVorTheApproachFixIsAnNdb) {
    const int a = Fix(0, 0);
    // A runway as destination gets an approach fix just as an airport does.
    const int runway = Add(NavaidType::Runway, 0, 1, 0, "09");
    Add(NavaidType::Vor, 0.5, 1); // 55 km to the side: scores far above 50 000
    // On the course and 11 km out, it scores about 11 100. The remaining leg of 100 km from a is
    // shorter than the ideal distance, so nothing more is added.
    const int ndb = Add(NavaidType::Ndb, 0, 0.9);
    SetRoute({a, runway});
    Route();
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{a, ndb, runway}));
}

TEST_F(AutoRouteTest, AnApproachVorAlreadyBeforeTheAirportIsKept) {
    // Seen from itself the VOR is 90 degrees off the course (a leg of no
    // length has course 0): 4.6 x 5.6 km, still below 50 000.
    const int vor = Add(NavaidType::Vor, 0, 1.95);
    const int airport = Add(NavaidType::Airport, 0, 2, 0, "DEST");
    Add(NavaidType::Ndb, 0, 1.97); // would score better, but is not asked for
    SetRoute({vor, airport});
    Route();
    // The best approach fix is the waypoint the leg already starts from, so inserting it would
    // only double it.
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{vor, airport}));
}

TEST_F(AutoRouteTest, TheSelectedRowChoosesTheLegAndRowZeroDoesNothing) {
    const int a = Fix(0, 0), b = Fix(0, 2), c = Fix(0, 4);
    SetRoute({a, b, c});
    Route(); // nothing selected: the last leg
    ASSERT_EQ(plan.planRoute.size(), 4u);
    EXPECT_EQ(plan.planRoute[1], b);
    EXPECT_TRUE(IsFix(plan.planRoute[2]));

    SetRoute({a, b, c});
    // A row stands for the leg that ends there, so row 1 means a to b. Row 0 has no leg before it.
    table.selectedRow = 1;
    Route();
    ASSERT_EQ(plan.planRoute.size(), 4u);
    EXPECT_TRUE(IsFix(plan.planRoute[1]));
    EXPECT_EQ(plan.planRoute[2], b);

    SetRoute({a, b, c});
    table.selectedRow = 0;
    notifier.statuses.clear();
    EXPECT_EQ(Route(), AutoRouteOutcome::NothingToRoute);
    EXPECT_EQ(plan.planRoute.size(), 3u);
    EXPECT_TRUE(notifier.statuses.empty());
    // A single entry has no leg either.
    SetRoute({a});
    EXPECT_EQ(Route(), AutoRouteOutcome::NothingToRoute);
}

TEST_F(AutoRouteTest, RoutingStopsBeforeARecognisedStarEvenBehindTocAndBod) {
    const int eddf = Add(NavaidType::Airport, 0, 0, 0, "EDDF");
    const int s1 = Add(NavaidType::Vor, 0, 6, 0, "S1");
    const int s2 = Add(NavaidType::Vor, 0, 6.2, 0, "S2");
    const int eddm = Add(NavaidType::Airport, 0, 6.4, 0, "EDDM");
    // The procedure's points carry the names and positions of the two VORs, which lets
    // RecomputePlan recognise the end of the route as this STAR.
    doc.procedureDb.AddAirport(
        test::Airport("EDDM", {}, {test::Procedure("ARR", {{"S1", 0, 6}, {"S2", 0, 6.2}})}));
    SetRoute({eddf, s1, s2, eddm});
    table.RecomputePlan(doc, plan);
    // Rows: EDDF, TOC, S1, BOD, S2, EDDM; the STAR starts at row 2, route entry 1.
    ASSERT_EQ(table.starName, "ARR");
    ASSERT_EQ(table.starFirstRow, 2);
    ASSERT_EQ(table.legs[1].kind, kTopOfClimbRow);
    // TOC and BOD are table rows without a route entry, so the STAR's row 2 has to be turned into
    // entry 1. Taking the row number as the entry would put waypoints between S1 and S2.
    AutoRoute(doc, plan, table, options);
    const std::vector<int32_t>& route = plan.planRoute;
    ASSERT_GT(route.size(), 4u) << "the 667 km to S1 were routed";
    EXPECT_EQ(route.front(), eddf);
    // The STAR and the airport stay together at the end; all insertions lie between EDDF and S1.
    EXPECT_EQ(std::vector<int32_t>(route.end() - 3, route.end()),
              (std::vector<int32_t>{s1, s2, eddm}));
    EXPECT_EQ(table.starName, "ARR") << "still recognised";
}

// The STAR begins at entry 0, so no leg lies before it. Its own legs of 333 km are longer than the
// ideal distance but are left alone.
TEST_F(AutoRouteTest, AStarFromTheFirstEntryLeavesNothingToRoute) {
    const int s1 = Add(NavaidType::Vor, 0, 0, 0, "S1");
    const int s2 = Add(NavaidType::Vor, 0, 3, 0, "S2");
    const int eddm = Add(NavaidType::Airport, 0, 6, 0, "EDDM");
    doc.procedureDb.AddAirport(
        test::Airport("EDDM", {}, {test::Procedure("ARR", {{"S1", 0, 0}, {"S2", 0, 3}})}));
    SetRoute({s1, s2, eddm});
    table.RecomputePlan(doc, plan);
    ASSERT_EQ(table.starFirstRow, 0);
    EXPECT_EQ(AutoRoute(doc, plan, table, options), AutoRouteOutcome::NothingToRoute);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{s1, s2, eddm}));
}

TEST_F(AutoRouteTest, ALegBetweenAntipodesEnds) {
    // Exactly opposite points have no single shortest course between them, although they are some
    // 20 015 km apart. The run must still end, and does so without inserting anything.
    const int a = Fix(10, 20), b = Fix(-10, -160);
    SetRoute({a, b});
    EXPECT_EQ(Route(), AutoRouteOutcome::Routed);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{a, b}));
    EXPECT_EQ(notifier.statuses.back(), kReadyText);
}

TEST_F(AutoRouteTest, QuittingStopsAtOnceAndKeepsWhatWasInserted) {
    options.planVOR = false; // no candidate search: only the routing's own pumps
    const int a = Fix(0, 0), b = Fix(0, 10);
    SetRoute({a, b});
    table.RecomputePlan(doc, plan);
    // The quit arrives in the third step: its status is already shown, but its fix is not yet
    // inserted. That gives three statuses, two fixes and no ready text.
    notifier.quitAtPump = 3;
    EXPECT_EQ(AutoRoute(doc, plan, table, options), AutoRouteOutcome::Quit);
    EXPECT_EQ(plan.planRoute.size(), 4u) << "two fixes before the quit";
    EXPECT_EQ(notifier.statuses.size(), 3u);
    EXPECT_NE(notifier.statuses.back(), kReadyText);
    // The table keeps the two rows computed before the run, while the route already has four
    // entries.
    EXPECT_EQ(table.RowCount(), 2) << "not recomputed";
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(doc.quitRequested, 1);
}

TEST_F(AutoRouteTest, WithoutCandidatesOrFixesTheRouteStaysAsItWas) {
    // The values are the ideal distance, then VOR, NDB, airport, waypoint and finally
    // planContinue, which allows GPS fixes where no candidate is found.
    options = {149, false, false, false, false, false};
    const int a = Fix(0, 0), b = Fix(0, 10);
    SetRoute({a, b});
    Route();
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{a, b}));
    // It still walked to the destination: one status per step, then Ready.
    EXPECT_EQ(notifier.statuses.size(), 8u);
    EXPECT_EQ(notifier.statuses.back(), kReadyText);

    // A candidate that is refused is not inserted either.
    options.planVOR = true;
    Add(NavaidType::Vor, 5, 5);
    Route();
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{a, b}));
}

TEST_F(AutoRouteTest, InsertionStopsWhenTheRouteIsFull) {
    const int a = Fix(0, 0), b = Fix(0, 10);
    // With b added the route is two entries short of full, while the leg would take seven fixes.
    plan.planRoute.assign(kMaxRouteEntries - 3, a);
    plan.planRoute.push_back(b);
    const size_t records = doc.records.size();
    Route();
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    EXPECT_EQ(doc.records.size(), records + 2) << "no fix made that could not go in";
}

// Distances from (0, 1): both VOR and NDB 55.6 km, the runway 33.4 km, the waypoint 22.2 km. When
// both VOR and NDB are allowed the NDB wins the tie because it was added first.
TEST_F(AutoRouteTest, CandidatesComeFromTheAllowedTypesNearestFirstEarlierOnTies) {
    const int ndb = Add(NavaidType::Ndb, 0.5, 1);
    const int vor = Add(NavaidType::Vor, -0.5, 1); // as far from (0, 1) as the NDB
    const int runway = Add(NavaidType::Runway, 0, 1.3);
    const int waypoint = Add(NavaidType::Waypoint, 0, 1.2);
    Add(NavaidType::GpsFix, 0, 1); // never a candidate
    Add(NavaidType::Ils, 0, 1);
    struct Case {
        AutoRouteOptions options;
        int expected;
    };
    for (const Case& c : {Case{{149, true, false, false, false, true}, vor},
                          Case{{149, true, true, false, false, true}, ndb},
                          Case{{149, false, false, true, false, true}, runway},
                          Case{{149, true, true, true, true, true}, waypoint},
                          Case{{149, false, false, false, false, true}, -1}}) {
        // The limit of 1e9 metres excludes nothing on Earth, and -1 as the last argument skips no
        // record.
        EXPECT_EQ(FindRouteCandidate(doc, c.options, 0, 1, 1e9, -1).record, c.expected);
    }
    const AutoRouteOptions all{149, true, true, true, true, true};
    EXPECT_EQ(FindRouteCandidate(doc, all, 0, 1, 1e9, waypoint).record, runway) << "skipped";
    // Only records nearer than the limit.
    EXPECT_EQ(FindRouteCandidate(doc, all, 0, 1, 22000, -1).record, -1);
    // The waypoint is 22 239 m away, just beyond the first limit and within this one.
    const RouteCandidate near = FindRouteCandidate(doc, all, 0, 1, 23000, -1);
    EXPECT_EQ(near.record, waypoint);
    EXPECT_NEAR(near.metres, GreatCircleMetres(0, 1, 0, 1.2), 1e-6);
}

TEST_F(AutoRouteTest, TheIndexedCandidateSearchFindsWhatAWalkOverAllRecordsFinds) {
    // The fixed seed gives the same sequence of random numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(1812);
    std::uniform_real_distribution<double> lat(-60, 60), lon(-30, 30), unit(0, 1);
    const NavaidType types[] = {NavaidType::Vor,    NavaidType::Ndb,      NavaidType::Airport,
                                NavaidType::Runway, NavaidType::Waypoint, NavaidType::GpsFix,
                                NavaidType::Ils,    NavaidType::Atis};
    for (int i = 0; i < 4000; ++i) {
        const NavaidType type = types[static_cast<size_t>(i) % std::size(types)];
        // Every fourth on a whole-degree lattice, so that distances tie.
        if (i % 4 == 0)
            Add(type, std::round(lat(random) / 4), std::round(lon(random) / 4));
        else
            Add(type, lat(random), lon(random));
    }
    for (int i = 0; i < 2000; ++i) {
        const AutoRouteOptions o{
            149, unit(random) < 0.5, unit(random) < 0.5, unit(random) < 0.5, unit(random) < 0.5,
            true};
        // The scan receives the types from the same function the options go through, so this test
        // compares the searching; which types are allowed is checked in the test before.
        const std::vector<NavaidType> allowed = RouteCandidateTypes(o);
        const bool onLattice = i % 3 == 0;
        // Half a degree between two lattice rows, the points north and south are equally far, so
        // the rule for ties is tested as well.
        const double qLat = onLattice ? std::round(lat(random) / 4) + 0.5 : lat(random);
        const double qLon = onLattice ? std::round(lon(random) / 4) : lon(random);
        const double below = unit(random) < 0.3 ? 1e9 : unit(random) * 400000;
        // Half of the queries skip no record; the others skip one by its index, as the routing
        // does with a waypoint it must not pick again.
        const int except = unit(random) < 0.5 ? -1 : static_cast<int>(unit(random) * 4000);
        EXPECT_EQ(FindRouteCandidate(doc, o, qLat, qLon, below, except).record,
                  test::FindRouteCandidateByScan(doc, allowed, qLat, qLon, below, except))
            << "at " << qLat << ", " << qLon << " below " << below << " without " << except;
    }
}

TEST_F(AutoRouteTest, TheApproachFixScoresDistanceWeightedByTheCourseOff) {
    // Scores worked out from the rule for A = (0, 0), B = (0, 2).
    const int a1 = Add(NavaidType::Vor, 0.05, 1.95);
    const int a2 = Add(NavaidType::Vor, -0.03, 2.04);
    const int a3 = Add(NavaidType::Vor, 0, 1.7);
    // Rebuilds the rule on its own. The course off at A counts twice, the course off at the
    // candidate once, and each degree adds 2 percent to the distance to B.
    const auto score = [&](int record) {
        const NavaidRecord& r = doc.records[static_cast<size_t>(record)];
        const double c0 = GreatCircleDistanceAndCourse(0, 0, 0, 2).course;
        const DistanceAndCourse toB = GreatCircleDistanceAndCourse(r.lat, r.lon, 0, 2);
        const double fromA = GreatCircleDistanceAndCourse(0, 0, r.lat, r.lon).course;
        return (1 + 0.02 * (2 * HeadingDifference(fromA, c0) + HeadingDifference(toB.course, c0))) *
               toB.metres;
    };
    // a2 is nearest to B with 5.6 km, but lies beyond it and scores about 21 700. a1 is 7.9 km
    // away and scores about 15 400, and a3 on the course scores its plain 33 400, so a1 wins.
    int best = a1;
    for (int r : {a2, a3})
        if (score(r) < score(best)) best = r;
    ASSERT_LT(score(best), 50000);
    EXPECT_EQ(FindApproachFix(doc, 0, 0, 0, 2, 50000, NavaidType::Vor), best);
    // With the limit set to the best score itself nothing qualifies, so the comparison is strict.
    EXPECT_EQ(FindApproachFix(doc, 0, 0, 0, 2, score(best), NavaidType::Vor), -1)
        << "must score below the limit";
    EXPECT_EQ(FindApproachFix(doc, 0, 0, 0, 2, 50000, NavaidType::Ndb), -1);
}

TEST_F(AutoRouteTest, TheOptionsDialogShowsWholeNauticalMiles) {
    // 149 km is 80.45 nm and is shown as 80, which converts back to 148.16 km. Only whole nautical
    // miles survive the trip unchanged.
    EXPECT_EQ(IdealDistanceShownNm(149), 80);
    EXPECT_DOUBLE_EQ(IdealDistanceFromNm(80), 80 * 1.852);
    EXPECT_EQ(IdealDistanceShownNm(IdealDistanceFromNm(80)), 80);
}

} // namespace
} // namespace kiv
