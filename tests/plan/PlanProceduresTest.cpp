/*
 * Checks how DPs and STARs are chosen, listed with plan lengths, spliced into a route and saved
 * from one. The fixture fills the procedure database and a route that already flies a DP, then
 * refreshes the table so that the procedure is recognised. Listing, splicing and saving rely on
 * that recognition to tell the procedure's part of the route from the rest, so a test that sets
 * another route recomputes or refreshes the table before it calls them. A bool argument picks the
 * kind: false for a DP, true for a STAR.
 */
#include "plan/PlanProcedures.h"

#include "PlanFixture.h"
#include "plan/PlanTexts.h"
#include "support/ProcedureFixtures.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>

namespace kiv {
namespace {

using test::Airport;
using test::Procedure;

class PlanProceduresTest : public test::PlanFixture {
protected:
    // EDDF with the DPs ALPHA (W1, W2) and BRAVO (P1, P2, P3), of which only
    // P2 is a navaid; the plan EDDF W1 W2 X Y flies ALPHA. Rows: EDDF, W1,
    // TOC, W2, X, Y.
    PlanProceduresTest() {
        eddf = Add(NavaidType::Airport, 50, 8, 0, "EDDF", "Frankfurt");
        w1 = Add(NavaidType::Vor, 50, 8.2, 0, "W1");
        w2 = Add(NavaidType::Vor, 50.15, 8.4, 0, "W2");
        x = Add(NavaidType::Vor, 50, 9, 0, "X");
        y = Add(NavaidType::Vor, 50, 10, 0, "Y");
        p2 = Add(NavaidType::Vor, 50.2, 8.3, 0, "P2");
        // ALPHA takes its idents and positions from the records, so the route through W1 and W2
        // matches it. BRAVO is written out by hand: P2 agrees with the VOR added above, while P1
        // and P3 have no record, which is what makes a splice of BRAVO create new ones.
        doc.procedureDb.AddAirport(Airport(
            "EDDF",
            {Procedure("ALPHA", {Wp(w1), Wp(w2)}),
             Procedure("BRAVO", {{"P1", 50.1, 8.1}, {"P2", 50.2, 8.3}, {"P3", 50.3, 8.6}})}));
        SetRoute({eddf, w1, w2, x, y});
        plan.planWindow = &table;
        // Counts how often the rows are shown, so that a test can tell a choice that changed the
        // plan from one that did nothing.
        table.showRows = [this] { ++shown; };
        table.RefreshPlanList(doc, plan);
    }
    CDpStarWaypoint Wp(int record) const {
        const NavaidRecord& r = doc.records[static_cast<size_t>(record)];
        return {r.ident, r.lat, r.lon};
    }
    // Great-circle metres between two records, given by their indexes in doc.records. The overload
    // below takes bare coordinates, for procedure waypoints that have no record.
    double M(int a, int b) const {
        const NavaidRecord &ra = doc.records[static_cast<size_t>(a)],
                           &rb = doc.records[static_cast<size_t>(b)];
        return GreatCircleMetres(ra.lat, ra.lon, rb.lat, rb.lon);
    }
    static double M(double lat1, double lon1, double lat2, double lon2) {
        return GreatCircleMetres(lat1, lon1, lat2, lon2);
    }
    // Builds the list text expected for a choice: metres divided by 1852, rounded to whole
    // nautical miles and padded to five characters, then a tab and the name. A plan of 77.1 nm
    // without a procedure gives "   77 nm", a tab and "None".
    static std::string Item(double metres, const char* name) {
        char number[32];
        std::snprintf(number, sizeof number, "%5.0f nm\t", metres / 1852);
        return number + std::string(name);
    }
    // An airport without procedures and two VORs east of it.
    std::tuple<int, int, int> Cologne() {
        // Initialisers in braces are evaluated from left to right, so the airport is added first
        // and the returned indexes follow the order of the tuple.
        return {Add(NavaidType::Airport, 51, 7, 0, "EDDK"), Add(NavaidType::Vor, 51, 7.2, 0, "K1"),
                Add(NavaidType::Vor, 51, 7.5, 0, "K2")};
    }
    // The position counts route entries, not table rows, so TOC and BOD rows do not shift it. Both
    // the route and its size matter: at() throws if the route is shorter than the test expects.
    const NavaidRecord& At(int position) const {
        return doc.records[static_cast<size_t>(plan.planRoute.at(static_cast<size_t>(position)))];
    }

    int eddf, w1, w2, x, y, p2;
    int shown = 0;
};

TEST_F(PlanProceduresTest, TheButtonPicksByTheEndsAndTheSelection) {
    ASSERT_EQ(table.dpName, "ALPHA");
    // Row 0 is the departure airport, and selecting it offers its DPs. With no selection (-1), or
    // with Y selected at row 5, the plan starts at an airport and ends at a VOR, so it can be
    // saved as a DP.
    EXPECT_EQ(ChooseProcedureAction(doc, table, 0), ProcedureAction::SelectDp);
    EXPECT_EQ(ChooseProcedureAction(doc, table, -1), ProcedureAction::SaveDp);
    EXPECT_EQ(ChooseProcedureAction(doc, table, 5), ProcedureAction::SaveDp);

    const int eddm = Add(NavaidType::Airport, 50, 11, 0, "EDDM");
    doc.procedureDb.AddAirport(Airport("EDDM", {}, {Procedure("ARR", {Wp(y)})}));
    SetRoute({eddf, x, y, eddm});
    Recompute();
    // The last row is taken from the table, since TOC and BOD rows make it differ from the last
    // route position.
    const int last = table.RowCount() - 1;
    EXPECT_EQ(ChooseProcedureAction(doc, table, last), ProcedureAction::SelectStar);
    EXPECT_EQ(ChooseProcedureAction(doc, table, 0), ProcedureAction::SelectDp);
    // Both ends airports and neither selected: nothing.
    EXPECT_EQ(ChooseProcedureAction(doc, table, -1), ProcedureAction::Nothing);
    EXPECT_EQ(ChooseProcedureAction(doc, table, 1), ProcedureAction::Nothing);

    // The mirror image of the first case: only the destination is an airport, so the plan can be
    // saved as a STAR.
    SetRoute({x, y, eddm});
    Recompute();
    EXPECT_EQ(ChooseProcedureAction(doc, table, -1), ProcedureAction::SaveStar);
    SetRoute({x, y});
    Recompute();
    EXPECT_EQ(ChooseProcedureAction(doc, table, 0), ProcedureAction::Nothing);
    // A lone airport is both the first and the last row. Selecting it counts as selecting the
    // departure, and without a selection there is no route to save.
    SetRoute({eddf});
    Recompute();
    EXPECT_EQ(ChooseProcedureAction(doc, table, -1), ProcedureAction::Nothing);
    EXPECT_EQ(ChooseProcedureAction(doc, table, 0), ProcedureAction::SelectDp);
    SetRoute({});
    Recompute();
    EXPECT_EQ(ChooseProcedureAction(doc, table, 0), ProcedureAction::Nothing);
}

TEST_F(PlanProceduresTest, EachDpIsListedWithThePlanLengthItWouldGive) {
    const ProcedureChoices choices = ListProcedureChoices(doc, plan, table, false);
    EXPECT_EQ(choices.title, kSelectDpTitle);
    EXPECT_EQ(choices.icao, "EDDF");
    EXPECT_EQ(choices.airport, eddf);
    // The rest of the plan joins at X and runs on to Y.
    const double rest = M(x, y);
    // The plan flies ALPHA now, but W1 and W2 must not count towards the other choices. "None"
    // therefore runs straight from the airport to X, and each DP is measured from the airport
    // through its own waypoints to X.
    const std::string none = Item(M(x, eddf) + rest, "None");
    const std::string alpha = Item(M(w1, eddf) + M(w1, w2) + M(w2, x) + rest, "ALPHA");
    const std::string bravo = Item(M(50.1, 8.1, 50, 8) + M(50.1, 8.1, 50.2, 8.3) +
                                       M(50.2, 8.3, 50.3, 8.6) + M(50.3, 8.6, 50, 9) + rest,
                                   "BRAVO");
    // Shortest plan first: about 77, 83 and 91 nm.
    EXPECT_EQ(choices.items, (std::vector<std::string>{none, alpha, bravo}));
    EXPECT_EQ(choices.selected, 1) << "the plan's DP";
    // The name is recovered from the item's text, so the miles in front of it must be stripped.
    EXPECT_EQ(ChosenProcedureName(choices.items[2]), "BRAVO");
    EXPECT_EQ(ChosenProcedureName(choices.items[0]), "None");
}

TEST_F(PlanProceduresTest, EachStarIsListedWithThePlanLengthItWouldGive) {
    const int eddm = Add(NavaidType::Airport, 50, 11, 0, "EDDM");
    const int s1 = Add(NavaidType::Vor, 50, 10.5, 0, "S1");
    doc.procedureDb.AddAirport(Airport(
        "EDDM", {},
        {Procedure("ONE", {Wp(s1)}), Procedure("TWO", {{"Q1", 50.3, 10.2}, {"Q2", 50.2, 10.8}})}));
    SetRoute({x, y, s1, eddm});
    Recompute();
    ASSERT_EQ(table.starName, "ONE");
    const ProcedureChoices choices = ListProcedureChoices(doc, plan, table, true);
    EXPECT_EQ(choices.title, kSelectStarTitle);
    EXPECT_EQ(choices.icao, "EDDM");
    // The rest runs from X to Y, where it joins the procedure.
    const double rest = M(x, y);
    // S1 belongs to the recognised STAR, so it is left out of the rest and Y becomes the joining
    // point. S1 lies almost on the direct way from Y to the airport, so "None" and "ONE" both show
    // about 77 nm; the detour through Q1 and Q2 makes "TWO" about 96 nm.
    const std::string none = Item(M(y, eddm) + rest, "None");
    const std::string one = Item(M(s1, eddm) + M(s1, y) + rest, "ONE");
    const std::string two = Item(
        M(50.3, 10.2, 50.2, 10.8) + M(50.2, 10.8, 50, 11) + M(50.3, 10.2, 50, 10) + rest, "TWO");
    EXPECT_EQ(choices.items, (std::vector<std::string>{none, one, two}));
    EXPECT_EQ(choices.selected, 1);
}

TEST_F(PlanProceduresTest, ChoosingADpReplacesTheOldOneWithNavaidsAndNewFixes) {
    // One wind belongs to a waypoint that the splice removes and one to a waypoint that stays, so
    // that both outcomes can be checked below.
    plan.planWinds[w1] = {10, 90};
    plan.planWinds[x] = {20, 180};
    plan.flyTo = {true, 3}; // row 2: inside the part that goes
    const size_t records = doc.records.size();
    SpliceProcedure(doc, plan, table, "EDDF", "BRAVO", false);
    // The airport, three waypoints of BRAVO, then X and Y. W1 and W2 are gone.
    ASSERT_EQ(plan.planRoute.size(), 6u);
    EXPECT_EQ(plan.planRoute[0], eddf);
    EXPECT_EQ(At(1).type, NavaidType::GpsFix);
    EXPECT_STREQ(At(1).ident, "P1");
    EXPECT_STREQ(At(1).name, "P1");
    EXPECT_EQ(At(1).lat, 50.1);
    EXPECT_EQ(plan.planRoute[2], p2) << "the VOR of that ident";
    EXPECT_STREQ(At(3).ident, "P3");
    EXPECT_EQ(plan.planRoute[4], x);
    EXPECT_EQ(plan.planRoute[5], y);
    // Only P1 and P3 needed new records; P2 reused the existing VOR.
    EXPECT_EQ(doc.records.size(), records + 2);
    EXPECT_EQ(plan.planWinds.count(w1), 0u);
    EXPECT_EQ(plan.planWinds.count(x), 1u);
    EXPECT_FALSE(plan.flyTo.active);
    EXPECT_EQ(table.dpName, "BRAVO") << "recognised at once";
    EXPECT_EQ(table.selectedRow, 0);

    // The same choice again changes nothing, not even the window.
    const std::vector<int32_t> route = plan.planRoute;
    const int shownBefore = shown;
    SpliceProcedure(doc, plan, table, "EDDF", "BRAVO", false);
    EXPECT_EQ(plan.planRoute, route);
    EXPECT_EQ(shown, shownBefore);

    // "None" takes it out.
    plan.flyTo = {true, 1}; // the departure itself stays: Fly-To goes on
    SpliceProcedure(doc, plan, table, "EDDF", "None", false);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{eddf, x, y}));
    EXPECT_EQ(table.dpName, "");
    EXPECT_TRUE(plan.flyTo.active);
}

TEST_F(PlanProceduresTest, ChoosingAStarPutsItBeforeTheDestination) {
    const int eddm = Add(NavaidType::Airport, 50, 11, 0, "EDDM");
    doc.procedureDb.AddAirport(Airport("EDDM", {}, {Procedure("ONE", {{"S1", 50.1, 10.5}})}));
    SetRoute({x, y, eddm});
    table.RefreshPlanList(doc, plan);
    // No STAR is in the route yet, so starFirstRow is the destination's own row, and the new
    // waypoints go in just before it.
    ASSERT_EQ(table.starFirstRow, table.RowCount() - 1);
    SpliceProcedure(doc, plan, table, "EDDM", "ONE", true);
    ASSERT_EQ(plan.planRoute.size(), 4u);
    EXPECT_STREQ(At(2).ident, "S1");
    EXPECT_EQ(plan.planRoute[3], eddm);
    EXPECT_EQ(table.starName, "ONE");
    EXPECT_EQ(table.selectedRow, table.RowCount() - 1);
    SpliceProcedure(doc, plan, table, "EDDM", "None", true);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{x, y, eddm}));
}

TEST_F(PlanProceduresTest, ASplicedProcedureStopsAtTheRouteLimit) {
    plan.planRoute.assign(1, eddf);
    // The airport and kMaxRouteEntries - 2 copies of Y leave exactly one free place. BRAVO has
    // three waypoints, so P1 goes in and the other two are dropped, and P3 must not leave an
    // unused record behind.
    plan.planRoute.insert(plan.planRoute.end(), kMaxRouteEntries - 2, y);
    table.RefreshPlanList(doc, plan);
    const size_t records = doc.records.size();
    SpliceProcedure(doc, plan, table, "EDDF", "BRAVO", false);
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    EXPECT_STREQ(At(1).ident, "P1");
    EXPECT_EQ(doc.records.size(), records + 1) << "no fix for what could not go in";
}

TEST_F(PlanProceduresTest, APlanSavedAsADpIsStoredWrittenAndRecognised) {
    const auto [eddk, k1, k2] = Cologne();
    SetRoute({eddk, k1, k2});
    table.RefreshPlanList(doc, plan);
    ASSERT_EQ(ChooseProcedureAction(doc, table, -1), ProcedureAction::SaveDp);
    EXPECT_FALSE(SavePlanAsProcedure(doc, plan, table, false, ""));
    EXPECT_TRUE(SavePlanAsProcedure(doc, plan, table, false, "MINE"));

    const CDpStarAirport* saved = doc.procedureDb.FindAirport("EDDK");
    ASSERT_NE(saved, nullptr);
    const CDpStarProcedure* dp = saved->FindDp("MINE");
    ASSERT_NE(dp, nullptr);
    // The saved procedure holds K1 and K2 but not the departure airport, which is the key it is
    // stored under.
    ASSERT_EQ(dp->waypoints.items.size(), 2u) << "the TOC row is no waypoint";
    EXPECT_EQ(dp->waypoints.items[0].name, "K1");
    EXPECT_EQ(dp->waypoints.items[1].name, "K2");
    EXPECT_EQ(dp->waypoints.items[1].lon, 7.5);
    EXPECT_EQ(table.dpName, "MINE");

    // A second database reads the file back, which proves that the procedure was written to disk
    // and not just kept in memory.
    CDpStarDb file;
    ASSERT_EQ(file.LoadXml(home.File("mydpstar.xml"), notifier), XmlLoad::Parsed);
    ASSERT_NE(file.FindAirport("EDDK"), nullptr);
    EXPECT_NE(file.FindAirport("EDDK")->FindDp("MINE"), nullptr);
}

TEST_F(PlanProceduresTest, APlanSavedAsAStarTakesTheRowsBeforeTheDestination) {
    const auto [eddk, k1, k2] = Cologne();
    SetRoute({k2, k1, eddk});
    table.RefreshPlanList(doc, plan);
    ASSERT_EQ(ChooseProcedureAction(doc, table, -1), ProcedureAction::SaveStar);
    // mydpstar.xml that does not read is kept aside, not lost.
    home.Write("mydpstar.xml", "<DPs-STARs><Airport");
    EXPECT_TRUE(SavePlanAsProcedure(doc, plan, table, true, "HOME"));
    const CDpStarProcedure* star = doc.procedureDb.FindAirport("EDDK")->FindStar("HOME");
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->waypoints.items.size(), 2u);
    // The waypoints are stored in the order flown, towards the airport, so K2 comes before K1.
    EXPECT_EQ(star->waypoints.items[0].name, "K2");
    EXPECT_EQ(star->waypoints.items[1].name, "K1");
    EXPECT_EQ(table.starName, "HOME");
    EXPECT_EQ(home.Read("mydpstar.xml.bad"), "<DPs-STARs><Airport");
}

TEST_F(PlanProceduresTest, AnAirportWithoutIcaoCodeGetsNoProcedure) {
    const int nameless = Add(NavaidType::Airport, 51, 7, 0, "");
    SetRoute({nameless, x});
    table.RefreshPlanList(doc, plan);
    // A refused save must leave no trace: no airport entry in the database and no mydpstar.xml on
    // disk.
    EXPECT_FALSE(SavePlanAsProcedure(doc, plan, table, false, "MINE"));
    EXPECT_EQ(doc.procedureDb.FindAirport(""), nullptr);
    EXPECT_FALSE(std::filesystem::exists(home.File("mydpstar.xml")));
    EXPECT_TRUE(ListProcedureChoices(doc, plan, table, false).items.empty());
}

TEST(CreateProcedureDialog, PromptAndTitle) {
    EXPECT_STREQ(CreateProcedurePrompt(false), "Save the current plan as a DP named:");
    EXPECT_STREQ(CreateProcedurePrompt(true), "Save the current plan as a STAR named:");
    // The title is derived from the prompt's text and not from the bool, so the prompts are passed
    // on here just as they are returned.
    EXPECT_STREQ(CreateProcedureTitle(CreateProcedurePrompt(true)),
                 "Create Standard Approach Route");
    EXPECT_STREQ(CreateProcedureTitle(CreateProcedurePrompt(false)), "Create Departure Procedure");
}

} // namespace
} // namespace kiv
