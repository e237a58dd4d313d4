/*
 * Checks the edits of a FlightPlan's route and what must follow them: the winds, the airways, the
 * plan window and the map. AddToPlan appends while no window is set, and otherwise places the
 * record by the table's selected row. Table rows and route entries are numbered differently, since
 * the table also has top of climb and begin of descent rows. Airways run parallel to the route,
 * one per entry, and belong to the leg ending there, while winds are kept per navaid.
 */
#include "plan/FlightPlan.h"

#include "PlanFixture.h"
#include "plan/PlanTexts.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace kiv {
namespace {

class FlightPlanTest : public test::PlanFixture {
protected:
    FlightPlanTest() {
        // All four lie on latitude 50. The near VOR is about 4 nautical miles from the airport and
        // the far one about 77, so the top of climb falls between the two VORs.
        from = Add(NavaidType::Airport, 50, 8, 0);
        nearVor = Add(NavaidType::Vor, 50, 8.1);
        farVor = Add(NavaidType::Vor, 50, 10);
        extra = Add(NavaidType::Ndb, 50, 9);
        plan.views.invalidateMap = [this](bool redraw) { invalidations.push_back(redraw); };
        table.showRows = [this] { ++shown; };
    }
    // Until this is called the plan has no window and AddToPlan takes the appending path.
    void OpenWindow() { plan.planWindow = &table; }

    int from, nearVor, farVor, extra;
    // One element per map invalidation, holding its redraw flag.
    std::vector<bool> invalidations;
    int shown = 0;
};

TEST_F(FlightPlanTest, WithTheWindowClosedTheRecordIsAppended) {
    EXPECT_TRUE(plan.AddToPlan(doc, from));
    EXPECT_TRUE(plan.AddToPlan(doc, farVor));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{from, farVor}));
    EXPECT_TRUE(invalidations.empty()) << "the caller redraws";
    EXPECT_EQ(shown, 0);
}

TEST_F(FlightPlanTest, AFullRouteTakesNothingMore) {
    // One entry short of the limit, so the first addition fits and the second is refused with a
    // message. The same navaid may fill many entries.
    plan.planRoute.assign(kMaxRouteEntries - 1, nearVor);
    EXPECT_TRUE(plan.AddToPlan(doc, farVor));
    EXPECT_FALSE(plan.AddToPlan(doc, farVor));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, kTooManyNavaidsText);
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    EXPECT_FALSE(plan.InsertRouteEntry(0, from));
    OpenWindow();
    EXPECT_FALSE(plan.AddToPlan(doc, farVor));
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
}

TEST_F(FlightPlanTest, WithTheWindowOpenTheRecordFollowsTheSelectedWaypoint) {
    OpenWindow();
    // Into an empty plan, then after the last entry when nothing is selected.
    EXPECT_TRUE(plan.AddToPlan(doc, from));
    EXPECT_EQ(table.selectedRow, 0);
    // -1 stands for no selected row.
    table.selectedRow = -1;
    EXPECT_TRUE(plan.AddToPlan(doc, farVor));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{from, farVor}));
    // Rows now: airport, TOC, far VOR. After the selected airport:
    table.selectedRow = 0;
    EXPECT_TRUE(plan.AddToPlan(doc, nearVor));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{from, nearVor, farVor}));
    // The new entry is selected in its row: airport, near VOR, TOC, far VOR.
    ASSERT_EQ(table.legs[2].kind, kTopOfClimbRow);
    EXPECT_EQ(table.selectedRow, 1);
    // After the far VOR (row 3, route entry 2) the NDB is selected at row 4.
    table.selectedRow = 3;
    EXPECT_TRUE(plan.AddToPlan(doc, extra));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{from, nearVor, farVor, extra}));
    EXPECT_EQ(table.selectedRow, 4);
    // An ordinary row's kind is the index of its navaid; the top of climb row has a special value
    // instead.
    EXPECT_EQ(table.legs[4].kind, extra);
    // Each addition refreshed the window three times and redrew the map.
    EXPECT_EQ(shown, 12);
    // One redraw for each of the four additions, where the closed window leaves it to the caller.
    EXPECT_EQ(invalidations, (std::vector<bool>{true, true, true, true}));
}

TEST_F(FlightPlanTest, ASelectedTocRowPutsTheRecordFirst) {
    OpenWindow();
    plan.planRoute = {from, nearVor, farVor};
    // The route was assigned directly, so the table's rows must be rebuilt before a row can be
    // selected.
    table.RefreshPlanList(doc, plan);
    ASSERT_EQ(table.legs[2].kind, kTopOfClimbRow);
    // This row stands for no route entry, so there is none to insert after and the record goes to
    // index 0. Having no selection at all appends instead.
    table.selectedRow = 2;
    EXPECT_TRUE(plan.AddToPlan(doc, extra));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{extra, from, nearVor, farVor}));
    EXPECT_EQ(table.selectedRow, 0);
}

TEST_F(FlightPlanTest, RemovingAnEntryDropsItsNavaidsWindWithItsLastOccurrence) {
    plan.planRoute = {nearVor, farVor, nearVor};
    // Winds are keyed by navaid, so both rows of the near VOR share this one.
    plan.planWinds[nearVor] = {10, 90};
    plan.planWinds[farVor] = {20, 180};
    plan.RemoveRouteEntry(0);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{farVor, nearVor}));
    EXPECT_EQ(plan.planWinds.at(nearVor), (WindEntry{10, 90})) << "the other row keeps its wind";
    plan.RemoveRouteEntry(1);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{farVor}));
    EXPECT_EQ(plan.planWinds.count(nearVor), 0u) << "gone with the navaid's last row";
    EXPECT_EQ(plan.planWinds.at(farVor), (WindEntry{20, 180}));
    plan.RemoveRouteEntry(7); // nothing there
    EXPECT_EQ(plan.planRoute.size(), 1u);
}

// The airways of the legs of a five-entry route, each leg ending at entry k:
// "" A B B C (entry 0 has no leg), changed by one edit.
class FlightPlanAirways : public FlightPlanTest {
protected:
    void SetFiveLegs() {
        plan.ReplaceRoute({from, nearVor, extra, farVor, from}, {"", "A", "B", "B", "C"});
    }
    // Reads through LegAirway, which answers "" for each entry when the airway and route lengths
    // differ.
    std::vector<std::string> Airways() const {
        std::vector<std::string> out;
        for (size_t k = 0; k < plan.planRoute.size(); ++k) out.push_back(plan.LegAirway(k));
        return out;
    }
};

TEST_F(FlightPlanAirways, EachEditKeepsTheAirwaysOfTheLegsItLeavesAlone) {
    struct Case {
        const char* edit;
        std::function<void(FlightPlan&)> apply;
        std::vector<std::string> expected;
    };
    const int ndb = extra;
    // An inserted entry splits the leg it lands in, and both halves become direct: B at index 2
    // turns into "", "". Removing an entry joins its two legs, which keep their airway only if
    // both had the same one: B and B give B, A and B give "". A swap clears the legs touching
    // either entry, so swapping 1 and 2 clears legs 1, 2 and 3 and leaves C. Entry 0 has no leg,
    // so setting its airway does nothing.
    const std::vector<Case> cases = {
        {"insert at the front",
         [&](FlightPlan& p) { p.InsertRouteEntry(0, ndb); },
         {"", "", "A", "B", "B", "C"}},
        {"insert inside leg 2",
         [&](FlightPlan& p) { p.InsertRouteEntry(2, ndb); },
         {"", "A", "", "", "B", "C"}},
        {"insert at the end",
         [&](FlightPlan& p) { p.InsertRouteEntry(5, ndb); },
         {"", "A", "B", "B", "C", ""}},
        {"remove the first", [&](FlightPlan& p) { p.RemoveRouteEntry(0); }, {"", "B", "B", "C"}},
        {"remove between two legs of B",
         [&](FlightPlan& p) { p.RemoveRouteEntry(2); },
         {"", "A", "B", "C"}},
        {"remove between A and B",
         [&](FlightPlan& p) { p.RemoveRouteEntry(1); },
         {"", "", "B", "C"}},
        {"remove the last", [&](FlightPlan& p) { p.RemoveRouteEntry(4); }, {"", "A", "B", "B"}},
        {"remove outside", [&](FlightPlan& p) { p.RemoveRouteEntry(9); }, {"", "A", "B", "B", "C"}},
        {"swap 1 and 2", [&](FlightPlan& p) { p.SwapRouteEntries(1, 2); }, {"", "", "", "", "C"}},
        {"swap 3 and 4", [&](FlightPlan& p) { p.SwapRouteEntries(3, 4); }, {"", "A", "B", "", ""}},
        {"swap with itself",
         [&](FlightPlan& p) { p.SwapRouteEntries(2, 2); },
         {"", "A", "B", "B", "C"}},
        {"set leg 1", [&](FlightPlan& p) { p.SetLegAirway(1, "Z"); }, {"", "Z", "B", "B", "C"}},
        {"set entry 0", [&](FlightPlan& p) { p.SetLegAirway(0, "Z"); }, {"", "A", "B", "B", "C"}},
        {"clear", [&](FlightPlan& p) { p.ClearRoute(); }, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same route, since the edit before has changed it.
        SetFiveLegs();
        c.apply(plan);
        EXPECT_EQ(Airways(), c.expected) << c.edit;
        // Compares the stored lengths, because LegAirway would hide a mismatch. For the cleared
        // route this is the only check that the airways went too.
        EXPECT_EQ(plan.planAirways.size(), plan.planRoute.size()) << c.edit;
    }
}

TEST_F(FlightPlanAirways, ARouteChangedBehindTheHelpersHasNoAirways) {
    SetFiveLegs();
    // Six entries now face five airways, so none can be matched to a leg with certainty.
    plan.planRoute.push_back(from);
    EXPECT_EQ(Airways(), std::vector<std::string>(6, "")) << "the lengths differ";
    plan.InsertRouteEntry(1, extra);
    EXPECT_EQ(plan.planAirways, std::vector<std::string>(7, "")) << "in step again, all direct";

    SetFiveLegs();
    // Five airways are left behind by the old route. The new entry 1 must not pick up the old "A".
    plan.planRoute.clear(); // as a list load empties the plan
    plan.AddToPlan(doc, from);
    plan.AddToPlan(doc, farVor);
    EXPECT_EQ(Airways(), (std::vector<std::string>{"", ""}));
}

TEST_F(FlightPlanAirways, ReplacingTheRouteTakesAirwaysForItsLegsOnly) {
    // "X" is dropped because it falls on entry 0, and the third entry, given no airway, gets "".
    plan.ReplaceRoute({from, farVor, nearVor}, {"X", "V23"});
    EXPECT_EQ(Airways(), (std::vector<std::string>{"", "V23", ""}))
        << "the first entry has no leg; a missing airway is direct";
    plan.ReplaceRoute({from, farVor});
    EXPECT_EQ(Airways(), (std::vector<std::string>{"", ""}));
    // An index past the end of the route gives "" too.
    EXPECT_EQ(plan.LegAirway(5), "");
}

TEST_F(FlightPlanAirways, TheTableCarriesEachLegsAirwayOntoItsRowsAndTocRow) {
    // Airport to airport: a TOC goes into the first leg, a BOD into the last.
    const int otherAirport = Add(NavaidType::Airport, 50, 12, 0);
    plan.ReplaceRoute({from, farVor, otherAirport}, {"", "J5", "V7"});
    // Fills table.legs from the new route; the rows are read from there below.
    Recompute();
    std::vector<std::pair<int32_t, std::string>> rows;
    for (const PlanLeg& leg : table.legs) rows.emplace_back(leg.kind, leg.airway);
    // A top of climb or begin of descent row splits its leg in two, and both rows carry that leg's
    // airway: J5 on rows 1 and 2, V7 on rows 3 and 4.
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, std::string>>{{from, ""},
                                                                  {kTopOfClimbRow, "J5"},
                                                                  {farVor, "J5"},
                                                                  {kBeginDescentRow, "V7"},
                                                                  {otherAirport, "V7"}}));
}

TEST_F(FlightPlanTest, StoppingFlyToActsOnlyWhileItFlies) {
    int stopped = 0;
    plan.views.flyToStopped = [&] { ++stopped; };
    // Not active, so stopping must neither call flyToStopped nor touch the index 3.
    plan.flyTo = {false, 3};
    plan.StopFlyTo();
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(plan.flyTo.waypointIndex, 3);
    plan.flyTo = {true, 3};
    plan.StopFlyTo();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(plan.flyTo.active);
    EXPECT_EQ(plan.flyTo.waypointIndex, -1) << "as Fly To Map Center leaves it";
}

} // namespace
} // namespace kiv
