#include "plan/FlightPlan.h"

#include "PlanFixture.h"
#include "plan/PlanTexts.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class FlightPlanTest : public test::PlanFixture {
protected:
    FlightPlanTest() {
        from = Add(NavaidType::Airport, 50, 8, 0);
        nearVor = Add(NavaidType::Vor, 50, 8.1);
        farVor = Add(NavaidType::Vor, 50, 10);
        extra = Add(NavaidType::Ndb, 50, 9);
        plan.views.invalidateMap = [this](bool redraw) { invalidations.push_back(redraw); };
        table.showRows = [this] { ++shown; };
    }
    void OpenWindow() { plan.planWindow = &table; }

    int from, nearVor, farVor, extra;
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
    EXPECT_EQ(table.legs[4].kind, extra);
    // Each addition refreshed the window three times and redrew the map.
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(invalidations, (std::vector<bool>{true, true, true, true}));
}

TEST_F(FlightPlanTest, ASelectedTocRowPutsTheRecordFirst) {
    OpenWindow();
    plan.planRoute = {from, nearVor, farVor};
    table.RefreshPlanList(doc, plan);
    ASSERT_EQ(table.legs[2].kind, kTopOfClimbRow);
    table.selectedRow = 2;
    EXPECT_TRUE(plan.AddToPlan(doc, extra));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{extra, from, nearVor, farVor}));
    EXPECT_EQ(table.selectedRow, 0);
}

TEST_F(FlightPlanTest, RemovingAnEntryDropsItsNavaidsWindWithItsLastOccurrence) {
    plan.planRoute = {nearVor, farVor, nearVor};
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

TEST_F(FlightPlanTest, StoppingFlyToActsOnlyWhileItFlies) {
    int stopped = 0;
    plan.views.flyToStopped = [&] { ++stopped; };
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
