/*
 * Checks how moving, deleting and clearing table rows change the route, the stored winds, the
 * selected row and Fly-To. The fixture computes a table for a four-waypoint route, and each test
 * passes a table row to an editing function and then reads back the plan and the table. Table rows
 * and route positions differ, because the table also holds TOC and BOD rows. Fly-To is watched
 * through a callback that records its argument and a hook that counts stops.
 */
#include "plan/PlanEditing.h"

#include "PlanFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Rows: airport, TOC, VOR A, VOR B, BOD, airport.
class PlanEditingTest : public test::PlanFixture {
protected:
    PlanEditingTest() {
        departure = Add(NavaidType::Airport, 47, -122, 100, "SEA", "SEATTLE");
        a = Add(NavaidType::Vor, 46.5, -122, 0, "AAA");
        b = Add(NavaidType::Vor, 46, -122, 0, "BBB");
        destination = Add(NavaidType::Airport, 45, -122, 100, "PDX", "PORTLAND");
        plan.views.flyToStopped = [this] { ++flyToStops; };
        SetRoute({departure, a, b, destination});
        plan.planWinds[a] = WindEntry{20, 270};
        Recompute();
    }
    // Sets the Fly-To state directly, without the callback. The index is one more than the table
    // row, so row 2 (A) is stored as 3.
    void FlyToRow(int row) {
        plan.flyTo.active = true;
        plan.flyTo.waypointIndex = row + 1;
    }
    int departure, a, b, destination;
    int flyToStops = 0;
    std::vector<int> flyToLines;
    std::function<void(int)> flyTo = [this](int line) { flyToLines.push_back(line); };
};

TEST_F(PlanEditingTest, MovingUpAcrossTheTopOfClimbKeepsTheWaypointSelected) {
    ASSERT_EQ(Row(1).kind, kTopOfClimbRow);
    ASSERT_EQ(Row(2).kind, a);
    // B goes up past A; then it goes up again, across the TOC, to the
    // airport's place.
    EXPECT_EQ(MovePlanRow(doc, plan, table, 3, true, flyTo), 2);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{departure, b, a, destination}));
    EXPECT_EQ(table.selectedRow, 2);
    EXPECT_EQ(Row(2).kind, b);
    // The route neighbour of B is now the airport at row 0, not the TOC at row 1, so one move must
    // jump both. The TOC is placed anew for the changed route, so the resulting row is looked up
    // by its kind instead of being fixed here.
    const int row = MovePlanRow(doc, plan, table, 2, true, flyTo);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{b, departure, a, destination}));
    ASSERT_GE(row, 0);
    EXPECT_EQ(Row(row).kind, b);
    EXPECT_EQ(table.selectedRow, row);
    EXPECT_TRUE(flyToLines.empty()) << "Fly-To was not steering to it";
}

TEST_F(PlanEditingTest, TocRowsAndTheEndsDoNotMove) {
    EXPECT_EQ(MovePlanRow(doc, plan, table, 1, true, flyTo), -1) << "a TOC row";
    EXPECT_EQ(MovePlanRow(doc, plan, table, 0, true, flyTo), -1) << "nothing before the first";
    EXPECT_EQ(MovePlanRow(doc, plan, table, table.RowCount() - 1, false, flyTo), -1);
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{departure, a, b, destination}));
}

TEST_F(PlanEditingTest, FlyToFollowsTheWaypointItSteersTo) {
    FlyToRow(2); // A
    const int row = MovePlanRow(doc, plan, table, 2, false, flyTo);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Row(row).kind, a);
    // The callback gets the one-based index of the row where A ended up, not the old value 3.
    EXPECT_EQ(flyToLines, std::vector<int>{row + 1});
}

TEST_F(PlanEditingTest, DeletingTheFlyToTargetStopsFlyToAndDropsItsWind) {
    FlyToRow(2);
    table.selectedRow = 2;
    EXPECT_TRUE(DeletePlanRow(doc, plan, table, 2));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{departure, b, destination}));
    EXPECT_FALSE(plan.flyTo.active);
    EXPECT_EQ(flyToStops, 1);
    EXPECT_EQ(plan.planWinds.count(a), 0u);
    EXPECT_EQ(table.selectedRow, -1);
    ExpectTableInvariants();
}

TEST_F(PlanEditingTest, DeletingAnotherRowLeavesFlyToOn) {
    FlyToRow(3);
    EXPECT_FALSE(DeletePlanRow(doc, plan, table, 1)) << "a TOC row";
    EXPECT_TRUE(DeletePlanRow(doc, plan, table, 0));
    EXPECT_TRUE(plan.flyTo.active);
    EXPECT_EQ(flyToStops, 0);
}

TEST_F(PlanEditingTest, ClearingEmptiesRouteAndWindsAndStopsFlyTo) {
    FlyToRow(2);
    ClearPlan(doc, plan, table);
    EXPECT_TRUE(plan.planRoute.empty());
    EXPECT_TRUE(plan.planWinds.empty());
    EXPECT_TRUE(table.legs.empty());
    EXPECT_EQ(flyToStops, 1);
}

} // namespace
} // namespace kiv
