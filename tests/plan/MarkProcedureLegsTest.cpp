/*
 * Tests how the plan table recognises departure and arrival procedures in the route. A test puts
 * procedures into the document's procedureDb, calls Recompute and reads the result: the
 * procedure's name, its last row for a DP or first row for a STAR, and the airport record marked
 * on each row it covers. DPs are matched forward from the first row and STARs backward from the
 * last, with pseudo rows passed over in the comparison but marked along with their neighbours.
 */
#include "PlanFixture.h"
#include "support/ProcedureFixtures.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Airport;
using test::Procedure;

// Metres north expressed in degrees of latitude.
double North(double metres) {
    return metres / 111130.55555555556;
}

class MarkProcedureLegsTest : public test::PlanFixture {
protected:
    // EDDF (0 ft) - W1 - W2 - W3 - S1 - S2 - EDDM (0 ft). The climb ends
    // between W1 and W2, the descent starts between S1 and S2:
    // rows EDDF 0, W1 1, TOC 2, W2 3, W3 4, S1 5, BOD 6, S2 7, EDDM 8.
    MarkProcedureLegsTest() {
        eddf = Add(NavaidType::Airport, 50, 8, 0, "EDDF", "Frankfurt");
        w1 = Add(NavaidType::Vor, 50, 8.1, 0, "W1");
        w2 = Add(NavaidType::Vor, 50, 8.4, 0, "W2");
        w3 = Add(NavaidType::Vor, 49.8, 8.7, 0, "W3");
        s1 = Add(NavaidType::Vor, 48, 10.753, 0, "S1");
        s2 = Add(NavaidType::Vor, 48, 11.251, 0, "S2");
        eddm = Add(NavaidType::Airport, 48, 11.5, 0, "EDDM", "Munich");
        SetRoute({eddf, w1, w2, w3, s1, s2, eddm});
    }
    // Keeps the record's ident and longitude and shifts only the latitude, so a waypoint made this
    // way can fail to match only by its distance.
    CDpStarWaypoint At(int record, double metresNorth = 0) const {
        const NavaidRecord& r = doc.records[static_cast<size_t>(record)];
        return {r.ident, r.lat + North(metresNorth), r.lon};
    }
    // Looks at every row, so a mark outside the range fails too. A lastRow below firstRow, as in 0
    // to -1, expects no marks at all.
    void ExpectMarked(int firstRow, int lastRow, int airport) {
        for (int row = 0; row < table.RowCount(); ++row)
            EXPECT_EQ(Row(row).procedureAirport,
                      row >= firstRow && row <= lastRow ? airport : kNoProcedureAirport)
                << "row " << row;
    }

    int eddf, w1, w2, w3, s1, s2, eddm;
};

TEST_F(MarkProcedureLegsTest, TheLongestMatchingDpWinsAndItsRowsAreMarked) {
    // 6900 m is near enough and 7100 m is not, so the limit lies between them. AWRY therefore
    // fails at W2, and TIED does not replace LONG although its W1 lies closer: among equally long
    // matches the order in the database decides.
    doc.procedureDb.AddAirport(Airport(
        "EDDF", {Procedure("SHORT", {At(w1), At(w2)}),
                 Procedure("AWRY", {At(w1), At(w2, 7100), At(w3)}), // one waypoint 7.1 km off
                 Procedure("LONG", {At(w1, 6900), At(w2), At(w3)}),
                 Procedure("TIED", {At(w1), At(w2), At(w3)})}));
    Recompute();
    ASSERT_EQ(Row(2).kind, kTopOfClimbRow);
    ASSERT_EQ(Row(4).kind, w3);
    EXPECT_EQ(table.dpName, "LONG") << "the first of two as long";
    EXPECT_EQ(table.dpLastRow, 4);
    ExpectMarked(0, 4, eddf);
    EXPECT_EQ(table.starName, "");
    // -1 tells that no procedures were found for that end; an end whose procedures merely fail to
    // match gets the airport's own row instead.
    EXPECT_EQ(table.starFirstRow, -1);
}

TEST_F(MarkProcedureLegsTest, DpsThatDoNotMatchMarkOnlyTheAirport) {
    // ELSEWHERE fits W2 and W3 but leaves out W1. A DP has to begin with the first waypoint after
    // the airport, so a match further along does not count.
    doc.procedureDb.AddAirport(Airport(
        "EDDF",
        {Procedure("ELSEWHERE", {At(w2), At(w3)}),
         // More waypoints than the plan has rows after the airport.
         Procedure("TOOLONG", {At(w1), At(w2), At(w3), At(s1), At(s2), At(eddm), At(eddm)})}));
    Recompute();
    EXPECT_EQ(table.dpName, "");
    EXPECT_EQ(table.dpLastRow, 0);
    ExpectMarked(0, 0, eddf);
}

TEST_F(MarkProcedureLegsTest, AStarIsFoundBackFromTheDestinationOverPseudoRows) {
    // Going back from EDDM, S2 in row 7 and S1 in row 5 match, with the BOD row between them
    // skipped. HUGE has seven waypoints where only six route entries come before EDDM.
    doc.procedureDb.AddAirport(
        Airport("EDDM", {},
                {Procedure("FAR", {At(w1), At(s1), At(s2)}), // steps back onto W3, not W1
                 Procedure("NEAR", {At(s1), At(s2)}),
                 Procedure("HUGE", {At(eddf), At(w1), At(w2), At(w3), At(s1), At(s2), At(eddm)})}));
    Recompute();
    ASSERT_EQ(Row(6).kind, kBeginDescentRow);
    EXPECT_EQ(table.starName, "NEAR");
    EXPECT_EQ(table.starFirstRow, 5);
    ExpectMarked(5, 8, eddm);
    EXPECT_EQ(table.dpLastRow, -1) << "EDDF has no procedures";
}

TEST_F(MarkProcedureLegsTest, StarsThatDoNotMatchMarkOnlyTheAirport) {
    // S2 fits, but S1 is 8000 m off, and a procedure matched only in part is no match.
    doc.procedureDb.AddAirport(Airport("EDDM", {}, {Procedure("OFF", {At(s1, 8000), At(s2)})}));
    Recompute();
    EXPECT_EQ(table.starName, "");
    EXPECT_EQ(table.starFirstRow, 8);
    ExpectMarked(8, 8, eddm);
}

TEST_F(MarkProcedureLegsTest, ARunwayEndTakesItsNearestAirportsProcedures) {
    const int runway = Add(NavaidType::Runway, 50.01, 8.01, 0, "25L");
    // Replaces the fixture's route. The runway lies close to EDDF, so the rows must carry EDDF's
    // record, not the runway's.
    SetRoute({runway, w1, w2, w3});
    doc.procedureDb.AddAirport(Airport("EDDF", {Procedure("RWY", {At(w1), At(w2)})}));
    Recompute();
    EXPECT_EQ(table.dpName, "RWY");
    EXPECT_EQ(Row(0).procedureAirport, eddf);
    EXPECT_EQ(Row(1).procedureAirport, eddf);
}

TEST_F(MarkProcedureLegsTest, AnAirportWithoutAnIcaoCodeHasNoProcedures) {
    const int nameless = Add(NavaidType::Airport, 50, 8, 0, "", "Nameless");
    SetRoute({nameless, w1, w2});
    // Procedures filed under an empty code must not be picked up, or airports without a code would
    // all share them.
    doc.procedureDb.AddAirport(Airport("", {Procedure("ANY", {At(w1)})}));
    Recompute();
    EXPECT_EQ(table.dpLastRow, -1);
    ExpectMarked(0, -1, kNoProcedureAirport);
}

TEST_F(MarkProcedureLegsTest, EveryRebuildForgetsTheLastMarks) {
    doc.procedureDb.AddAirport(Airport("EDDF", {Procedure("SHORT", {At(w1), At(w2)})}));
    Recompute();
    ASSERT_EQ(table.dpName, "SHORT");
    // W2 now follows EDDF directly, so SHORT fails at its first waypoint; without a reset the
    // table would go on naming it.
    plan.planRoute.erase(plan.planRoute.begin() + 1); // W1 goes
    Recompute();
    EXPECT_EQ(table.dpName, "");
    EXPECT_EQ(table.dpLastRow, 0);
    ExpectMarked(0, 0, eddf);
}

} // namespace
} // namespace kiv
