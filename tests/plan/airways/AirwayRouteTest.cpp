/*
 * Tests routing a flight plan along airways between two of its rows. The base fixture builds a
 * small network of fixes and segments in the document, sets a route of two airports and computes
 * the table. Routing reads the document, the table and the options, and on success rewrites the
 * plan in place. The tests then compare the plan's entries, leg airways and winds, the returned
 * rows and lengths, and the messages. The table has to be recomputed after a route is set by hand,
 * because the ends are given as table rows. Later tests cover the text form of a route and the
 * parsing and matching of airway prefixes.
 */
#include "plan/airways/AirwayRoute.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "plan/PlanFixture.h"
#include "plan/PlanTexts.h"
#include "support/ProcedureFixtures.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Airports KAAA (0N 0.5W) and KBBB (0N 3.5E); V1 along the equator through
// PZR (VOR, 0E), PONE (1E), PTWO (2E) to PTH (VOR, 3E); J9 from PZR through
// QUE (1N 1.5E) to PTH.
class AirwayRouteTest : public test::PlanFixture {
protected:
    AirwayRouteTest() {
        kaaa = Add(NavaidType::Airport, 0, -0.5, 0, "KAAA", "ALPHA");
        kbbb = Add(NavaidType::Airport, 0, 3.5, 0, "KBBB", "BRAVO");
        pzr = Add(NavaidType::Vor, 0, 0, 0, "PZR", "ZERO");
        pone = Add(NavaidType::Waypoint, 0, 1, 0, "PONE", "PONE");
        ptwo = Add(NavaidType::Waypoint, 0, 2, 0, "PTWO", "PTWO");
        pth = Add(NavaidType::Vor, 0, 3, 0, "PTH", "THREE");
        que = Add(NavaidType::Waypoint, 1, 1.5, 0, "QUE", "QUE");
        Segment("V1", 0, 0, 0, 1);
        Segment("V1", 0, 1, 0, 2);
        Segment("V1", 0, 2, 0, 3);
        Segment("J9", 0, 0, 1, 1.5);
        Segment("J9", 1, 1.5, 0, 3);
        SetRoute({kaaa, kbbb});
        Recompute();
    }
    // A segment is a record with two positions, its far end going into the later pair of
    // coordinates. AddRecord appends, so the new record's index is the size less one, and it is
    // indexed there at once.
    void Segment(const char* airway, double lat1, double lon1, double lat2, double lon2) {
        doc.AddRecord(NavaidType::RouteSegment, lat1, lon1, 0, 0, airway, airway, 0, lat2, lon2,
                      "");
        doc.IndexNewRecord(static_cast<int>(doc.records.size()) - 1);
    }
    // With both rows left at -1 the router picks the ends itself: the first and last row here, or
    // the DP's and STAR's waypoints when the table has found such procedures.
    AirwayRouteResult Route(int fromRow = -1, int toRow = -1) {
        return RouteByAirways(doc, plan, table, graphs, options, fromRow, toRow);
    }
    // Entry k names the airway of the leg that arrives at route entry k. The first entry has no
    // leg before it, so its text is empty.
    std::vector<std::string> Airways() const {
        std::vector<std::string> out;
        for (size_t k = 0; k < plan.planRoute.size(); ++k) out.push_back(plan.LegAirway(k));
        return out;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : notifier.messages) texts.push_back(m.text);
        return texts;
    }
    static double Nm(double lat1, double lon1, double lat2, double lon2) {
        return GreatCircleMetres(lat1, lon1, lat2, lon2) / kMetresPerNm;
    }

    // Record indexes as Add returned them; planRoute holds the same numbers, so the expected
    // routes can be written with them.
    int kaaa, kbbb, pzr, pone, ptwo, pth, que;
    AirwayGraphCache graphs;
    AirwayRouteOptions options;
};

TEST_F(AirwayRouteTest, EveryFixOnTheWayBecomesARowAndEveryLegKeepsItsAirway) {
    const AirwayRouteResult result = Route();
    ASSERT_EQ(result.outcome, AirwayRouteOutcome::Routed);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kaaa, pzr, pone, ptwo, pth, kbbb}));
    // KAAA has no leg, PZR is reached directly from it, the next three arrive by V1, and the last
    // leg leaves the airway for KBBB.
    EXPECT_EQ(Airways(), (std::vector<std::string>{"", "", "V1", "V1", "V1", ""}));
    EXPECT_EQ(result.from, 0);
    EXPECT_EQ(result.to, 5);
    // All along the equator: the way is as long as the direct leg, 4 degrees.
    EXPECT_NEAR(result.routeNm, 4 * kMetresPerDegree / kMetresPerNm, 1e-6);
    EXPECT_NEAR(result.directNm, 4 * kMetresPerDegree / kMetresPerNm, 1e-6);
    // The text names the fixes where V1 is entered and left; PONE and PTWO lie within the run and
    // drop out.
    EXPECT_EQ(AirwayRouteText(doc, plan, result.from, result.to), "KAAA PZR V1 PTH KBBB");
    // The table was computed from the new route, and shows the airways.
    ExpectTableInvariants();
    // Three route entries arrive by V1, but the count is a lower bound because a table can also
    // hold rows that are no route entries, such as a top of climb.
    int onV1 = 0;
    for (const PlanLeg& row : table.legs) onV1 += row.airway == "V1" ? 1 : 0;
    EXPECT_GE(onV1, 3);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(notifier.statuses.back(), kReadyText);
}

TEST_F(AirwayRouteTest, OnlyTheAirwaysOfTheGivenPrefixesAreTaken) {
    // V1 lies on the straight line, about 240 nm in all. J9 goes round by QUE and comes to about
    // 276 nm, so the length shows which airway was taken.
    const double alongV1 = Nm(0, -0.5, 0, 3.5);
    const double alongJ9 =
        Nm(0, -0.5, 0, 0) + Nm(0, 0, 1, 1.5) + Nm(1, 1.5, 0, 3) + Nm(0, 3, 0, 3.5);
    struct Case {
        std::vector<std::string> prefixes;
        std::vector<int32_t> route;
        std::string text;
        double nm;
    };
    // A lower-case "j" matches J9. With V and J both allowed the shorter V1 wins. In the last case
    // T matches nothing here and "J9", a whole name, serves as a prefix.
    for (const auto& [prefixes, route, text, nm] :
         {Case{{"j"}, {kaaa, pzr, que, pth, kbbb}, "KAAA PZR J9 PTH KBBB", alongJ9},
          Case{{"V", "J"}, {kaaa, pzr, pone, ptwo, pth, kbbb}, "KAAA PZR V1 PTH KBBB", alongV1},
          Case{{"T", "J9"}, {kaaa, pzr, que, pth, kbbb}, "KAAA PZR J9 PTH KBBB", alongJ9}}) {
        // The case before has replaced the route with its result, so each one starts again from
        // the two airports.
        SetRoute({kaaa, kbbb});
        Recompute();
        options.prefixes = prefixes;
        const AirwayRouteResult result = Route();
        ASSERT_EQ(result.outcome, AirwayRouteOutcome::Routed) << text;
        EXPECT_EQ(plan.planRoute, route) << text;
        EXPECT_EQ(AirwayRouteText(doc, plan, result.from, result.to), text);
        EXPECT_NEAR(result.routeNm, nm, 1e-6) << text;
    }
}

TEST_F(AirwayRouteTest, NoWayLeavesThePlanAsItWasAndSaysBetweenWhichRows) {
    struct Case {
        std::vector<std::string> prefixes;
        double radiusNm;
    };
    // No Q airway; a radius that reaches no node (PZR is 30 nm from KAAA).
    for (const auto& [prefixes, radiusNm] : {Case{{"Q"}, 50}, Case{{}, 29}}) {
        // Exactly one message is expected for each case, so the one from the case before has to go
        // first.
        notifier.messages.clear();
        options.prefixes = prefixes;
        options.radiusNm = radiusNm;
        // A wind at KBBB shows that a failed search leaves the winds alone as well as the route.
        plan.planWinds[kbbb] = WindEntry{10, 90};
        const AirwayRouteResult result = Route();
        EXPECT_EQ(result.outcome, AirwayRouteOutcome::NotFound);
        EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kaaa, kbbb}));
        EXPECT_EQ(plan.planWinds.size(), 1u);
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{"No airway route found between KAAA and KBBB"});
    }
}

TEST_F(AirwayRouteTest, TheRowsBetweenTheEndsMakeWayAndTheRowsOutsideStay) {
    const int north = Add(NavaidType::Ndb, 5, 1, 0, "NTH", "NORTH");
    const int kccc = Add(NavaidType::Airport, 0, 6, 0, "KCCC", "CHARLIE");
    // X9 belongs to the leg from KBBB to KCCC, which lies outside the routed rows and must keep
    // its airway.
    plan.ReplaceRoute({kaaa, north, kbbb, kccc}, {"", "", "", "X9"});
    plan.planWinds[north] = WindEntry{30, 180};
    Recompute();
    // Route takes table rows, not route indexes. Index 2 is KBBB, so the rows given enclose NTH,
    // which is on no airway.
    const AirwayRouteResult result = Route(0, table.RouteIndexToRow(2));
    ASSERT_EQ(result.outcome, AirwayRouteOutcome::Routed);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kaaa, pzr, pone, ptwo, pth, kbbb, kccc}));
    EXPECT_EQ(Airways(), (std::vector<std::string>{"", "", "V1", "V1", "V1", "", "X9"}));
    EXPECT_EQ(plan.planWinds.count(north), 0u) << "the wind goes with the row";
    // The returned row is where the second end stands afterwards: NTH goes and four fixes come in,
    // so KBBB moves from 2 to 5.
    EXPECT_EQ(result.to, 5);
}

TEST_F(AirwayRouteTest, AnEndAtANodeIsThatNodesRowAndItsLegFollowsTheAirway) {
    SetRoute({pzr, pth});
    Recompute();
    const AirwayRouteResult result = Route();
    ASSERT_EQ(result.outcome, AirwayRouteOutcome::Routed);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{pzr, pone, ptwo, pth}));
    // PZR and PTH are nodes themselves, so no direct legs join the ends to the airway: even the
    // last leg is on V1, and neither end appears twice.
    EXPECT_EQ(Airways(), (std::vector<std::string>{"", "V1", "V1", "V1"}));
    EXPECT_EQ(AirwayRouteText(doc, plan, result.from, result.to), "PZR V1 PTH");
}

TEST_F(AirwayRouteTest, ANodeNoFixNamesBecomesAGpsFix) {
    // A V5 branch from PTWO to an unnamed place 12 nm north of KBBB (PTH is 30 nm away).
    Segment("V5", 0, 2, 0.2, 3.5);
    SetRoute({pzr, kbbb});
    Recompute();
    // 13 nm takes in the V5 end but not PTH. With PTH in reach the way along the equator would be
    // shorter and no new fix would be needed.
    options.radiusNm = 13;
    const size_t records = doc.records.size();
    const AirwayRouteResult result = Route();
    ASSERT_EQ(result.outcome, AirwayRouteOutcome::Routed);
    ASSERT_EQ(doc.records.size(), records + 1);
    const NavaidRecord& fix = doc.records.back();
    EXPECT_EQ(fix.type, NavaidType::GpsFix);
    EXPECT_EQ(fix.lat, 0.2);
    EXPECT_EQ(fix.lon, 3.5);
    // The new record is appended, so its index is the record count from before the call.
    const auto gps = static_cast<int32_t>(records);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{pzr, pone, ptwo, gps, kbbb}));
    EXPECT_EQ(Airways(), (std::vector<std::string>{"", "V1", "V1", "V5", ""}));
    // The ident of the new fix is made up during routing, so the expected text takes it from the
    // record.
    EXPECT_EQ(AirwayRouteText(doc, plan, result.from, result.to),
              "PZR V1 PTWO V5 " + std::string(fix.ident) + " KBBB");
}

TEST_F(AirwayRouteTest, ARouteThatWouldNotFitTheLimitIsNotTaken) {
    // KAAA, PONE again and again, KBBB; its last leg routed: PONE is on V1
    // itself, so PTWO and PTH go in.
    struct Case {
        size_t entries;
        bool fits;
    };
    // Routing the last leg adds two entries. From the limit less two the route fills the plan
    // exactly; from the limit less one it would be one over.
    for (const auto& [entries, fits] :
         {Case{kMaxRouteEntries - 2, true}, Case{kMaxRouteEntries - 1, false}}) {
        std::vector<int32_t> route(entries, pone);
        route.front() = kaaa;
        route.back() = kbbb;
        plan.ReplaceRoute(route);
        Recompute();
        notifier.messages.clear();
        const int last = static_cast<int>(entries) - 1;
        // The ends are the last PONE and KBBB, so the long run of PONE entries before them is not
        // searched.
        const AirwayRouteResult result =
            Route(table.RouteIndexToRow(last - 1), table.RouteIndexToRow(last));
        if (fits) {
            EXPECT_EQ(result.outcome, AirwayRouteOutcome::Routed);
            EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
            EXPECT_EQ(AirwayRouteText(doc, plan, result.from, result.to), "PONE V1 PTH KBBB");
            EXPECT_TRUE(Messages().empty());
        } else {
            EXPECT_EQ(result.outcome, AirwayRouteOutcome::TooManyNavaids);
            // The refusal comes with the whole old route still in place, not one filled up to the
            // limit.
            EXPECT_EQ(plan.planRoute, route);
            EXPECT_EQ(Messages(), std::vector<std::string>{kTooManyNavaidsText});
        }
    }
}

TEST_F(AirwayRouteTest, RoutingStopsFlyToWhenItSteersBeyondTheFirstEnd) {
    int stops = 0;
    plan.views.flyToStopped = [&] { ++stops; };
    // flyTo counts rows from 1, so 1 means row 0 here and RowCount() below means the last row.
    plan.flyTo = {true, 1}; // row 0, the first end: it stays
    ASSERT_EQ(Route().outcome, AirwayRouteOutcome::Routed);
    EXPECT_EQ(stops, 0);
    SetRoute({kaaa, kbbb});
    Recompute();
    // KBBB's row lies beyond the first end and moves when fixes go in before it, so steering to it
    // has to stop, and the callback runs once.
    plan.flyTo = {true, table.RowCount()}; // the last row
    ASSERT_EQ(Route().outcome, AirwayRouteOutcome::Routed);
    EXPECT_EQ(stops, 1);
}

TEST_F(AirwayRouteTest, NothingToRouteWithoutTwoRowsInOrder) {
    SetRoute({kaaa});
    Recompute();
    EXPECT_EQ(Route().outcome, AirwayRouteOutcome::NothingToRoute);
    SetRoute({kaaa, kbbb});
    Recompute();
    // Rows in reverse order and a row paired with itself give the same outcome as a plan of one
    // row. None of them changes the route or sends a message.
    EXPECT_EQ(Route(1, 0).outcome, AirwayRouteOutcome::NothingToRoute);
    EXPECT_EQ(Route(1, 1).outcome, AirwayRouteOutcome::NothingToRoute);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kaaa, kbbb}));
    EXPECT_TRUE(Messages().empty());
}

// KAAA has the DP "D1" ending at DPW (0.3N 0.3W), KBBB the STAR "S1" starting
// at ARR (0.3N 3.3E); with "D2" and "S2" they end and start at PZR and PTH.
class AirwayRouteProcedures : public AirwayRouteTest {
protected:
    AirwayRouteProcedures() {
        dpw = Add(NavaidType::Waypoint, 0.3, -0.3, 0, "DPW", "DPW");
        arr = Add(NavaidType::Waypoint, 0.3, 3.3, 0, "ARR", "ARR");
        // Each procedure has a single waypoint, which is both its first and its last. Name and
        // position repeat those of the document's records, and the DPs come before the STARs in
        // the airport's arguments.
        doc.procedureDb.AddAirport(
            test::Airport("KAAA", {test::Procedure("D1", {{"DPW", 0.3, -0.3}}),
                                   test::Procedure("D2", {{"PZR", 0, 0}})}));
        doc.procedureDb.AddAirport(test::Airport(
            "KBBB", {},
            {test::Procedure("S1", {{"ARR", 0.3, 3.3}}), test::Procedure("S2", {{"PTH", 0, 3}})}));
    }
    int dpw, arr;
};

TEST_F(AirwayRouteProcedures, TheWayRunsFromTheDpToTheStarAndNeverIntoThem) {
    SetRoute({kaaa, dpw, arr, kbbb});
    Recompute();
    // The ends depend on the procedures the table has recognised, so these are checked before
    // routing.
    ASSERT_EQ(table.dpName, "D1");
    ASSERT_EQ(table.starName, "S1");
    const AirwayRouteResult result = Route();
    ASSERT_EQ(result.outcome, AirwayRouteOutcome::Routed);
    // The legs KAAA to DPW and ARR to KBBB belong to the procedures and stay. DPW is about 25 nm
    // from PZR, and a direct leg joins them.
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kaaa, dpw, pzr, pone, ptwo, pth, arr, kbbb}));
    EXPECT_EQ(result.from, 1);
    EXPECT_EQ(result.to, 6);
    EXPECT_EQ(AirwayRouteText(doc, plan, result.from, result.to), "DPW PZR V1 PTH ARR");
}

TEST_F(AirwayRouteProcedures, WithProcedureEndsTheWayEntersAndLeavesAtTheirWaypoints) {
    options.procedureEnds = true;
    SetRoute({kaaa, dpw, arr, kbbb});
    Recompute();
    // The same plan is routed in the test above. With procedureEnds set, a node near DPW is no
    // longer enough: DPW itself would have to be one.
    EXPECT_EQ(Route().outcome, AirwayRouteOutcome::NotFound) << "DPW is on no airway";
    EXPECT_EQ(Messages(), std::vector<std::string>{"No airway route found between DPW and ARR"});
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kaaa, dpw, arr, kbbb}));

    // D2 ends at PZR and S2 starts at PTH, both on the airways.
    SetRoute({kaaa, pzr, pth, kbbb});
    Recompute();
    ASSERT_EQ(table.dpName, "D2");
    ASSERT_EQ(table.starName, "S2");
    // V1 would be the shorter way, so asking for J shows that the prefixes still count with
    // procedure ends.
    options.prefixes = {"J"};
    const AirwayRouteResult result = Route();
    ASSERT_EQ(result.outcome, AirwayRouteOutcome::Routed);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{kaaa, pzr, que, pth, kbbb}));
    EXPECT_EQ(Airways(), (std::vector<std::string>{"", "", "J9", "J9", ""}));
}

TEST(AirwayRouteText, AnAirwayIsWrittenOnceForARunOfLegsOnIt) {
    RecordingNotifier notifier;
    CKivDoc doc("/nonexistent", notifier);
    for (const char* ident : {"A", "B", "C", "D", "E", "F"})
        doc.AddRecord(NavaidType::Waypoint, 0, 0, 0, 0, ident, ident, 0, 0, 0, "");
    // This record has no ident, so the text falls back on its name.
    doc.AddRecord(NavaidType::Airport, 0, 0, 0, 0, "", "NO IDENT FIELD", 0, 0, 0, "");
    FlightPlan plan;
    plan.ReplaceRoute({0, 1, 2, 3, 4, 5, 6}, {"", "V1", "V1", "", "J2", "V1", "V1"});
    // V1 is written once for the legs to B and C. D is reached directly and has no airway before
    // it. After J2 to E, V1 is written anew for its second run.
    EXPECT_EQ(AirwayRouteText(doc, plan, 0, 6), "A V1 C D J2 E V1 NO IDENT FIELD");
    // Entry 1 has V1 too, but that leg arrives from A, outside the range, so the text starts with
    // the bare fix.
    EXPECT_EQ(AirwayRouteText(doc, plan, 1, 2), "B V1 C");
    EXPECT_EQ(AirwayRouteText(doc, plan, 2, 4), "C D J2 E");
    EXPECT_EQ(AirwayRouteText(doc, plan, 3, 3), "D");
    // The route has seven entries, so 9 is past its end and the result is empty, not a shortened
    // text.
    EXPECT_EQ(AirwayRouteText(doc, plan, 4, 9), "");
}

TEST(AirwayPrefixes, ListsPresetsAndMistakes) {
    using Prefixes = std::vector<std::string>;
    struct Case {
        const char* text;
        std::optional<Prefixes> prefixes;
    };
    // An empty list means no restriction and differs from nullopt, which marks a mistake. "all"
    // empties the list even after other prefixes. Blanks round a part are dropped and its case is
    // kept, while an empty part, even after a last comma, spoils the whole text.
    for (const auto& [text, prefixes] :
         {Case{"low", Prefixes{"V", "T"}}, Case{"HIGH", Prefixes{"J", "Q", "U"}},
          Case{"V,J", Prefixes{"V", "J"}}, Case{" v , UL ", Prefixes{"v", "UL"}},
          Case{"low,Q", Prefixes{"V", "T", "Q"}}, Case{"all", Prefixes{}},
          Case{"V,all", Prefixes{}}, Case{"", std::nullopt}, Case{"V,,J", std::nullopt},
          Case{",", std::nullopt}, Case{"V,", std::nullopt}})
        EXPECT_EQ(ParseAirwayPrefixes(text), prefixes) << "'" << text << "'";
}

TEST(AirwayPrefixes, AnAirwayMayBeTakenWhenItsNameStartsWithOne) {
    struct Case {
        const char* airway;
        std::vector<std::string> prefixes;
        bool allowed;
    };
    // Matching ignores case, and an empty list allows any airway. The airway must start with the
    // prefix, not the other way round, so J is refused for J5; so is an airway without a name when
    // prefixes are given.
    for (const auto& [airway, prefixes, allowed] :
         {Case{"V23", {"V"}, true}, Case{"J5", {"V", "T"}, false},
          Case{"UL607", {"J", "Q", "U"}, true}, Case{"q12", {"Q"}, true}, Case{"J5", {}, true},
          Case{"J", {"J5"}, false}, Case{"T257", {"T2"}, true}, Case{"", {"V"}, false}})
        EXPECT_EQ(AirwayAllowed(airway, prefixes), allowed) << airway;
}

} // namespace
} // namespace kiv
