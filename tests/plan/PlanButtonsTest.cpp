#include "plan/PlanButtons.h"

#include "PlanFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Airport to VOR to airport, far enough apart for a TOC and a BOD:
// rows airport, TOC, VOR, BOD, airport.
class PlanButtonsTest : public test::PlanFixture {
protected:
    PlanButtonsTest() {
        departure = Add(NavaidType::Airport, 47, -122, 100, "SEA", "SEATTLE");
        vor = Add(NavaidType::Vor, 46, -122);
        destination = Add(NavaidType::Airport, 45, -122, 100, "PDX", "PORTLAND");
    }
    PlanButtons For(int selected, bool linked = false) {
        Recompute();
        return UpdatePlanButtons(doc, plan, table, selected, linked);
    }
    int departure, vor, destination;
};

TEST_F(PlanButtonsTest, AnEmptyPlanOffersNothingButAdd) {
    const PlanButtons buttons = For(-1, true);
    EXPECT_FALSE(buttons.clearAll);
    EXPECT_FALSE(buttons.wind);
    EXPECT_FALSE(buttons.autoRoute);
    EXPECT_FALSE(buttons.dpStar);
    EXPECT_FALSE(buttons.flyTo) << "no row to fly to";
}

TEST_F(PlanButtonsTest, WithNoRowSelectedOnlyTheWholePlanCommandsApply) {
    SetRoute({departure, vor, destination});
    const PlanButtons buttons = For(-1, true);
    EXPECT_FALSE(buttons.up);
    EXPECT_FALSE(buttons.down);
    EXPECT_FALSE(buttons.deleteRow);
    EXPECT_FALSE(buttons.flyTo);
    EXPECT_TRUE(buttons.autoRoute);
    EXPECT_TRUE(buttons.clearAll);
    EXPECT_TRUE(buttons.wind);
    EXPECT_FALSE(buttons.dpStar) << "both ends airports, neither selected";
}

TEST_F(PlanButtonsTest, EachRowEnablesWhatAppliesToIt) {
    SetRoute({departure, vor, destination});
    Recompute();
    ASSERT_EQ(table.RowCount(), 5);
    ASSERT_EQ(Row(1).kind, kTopOfClimbRow);
    struct Case {
        int row;
        bool linked, flyTo, up, down, del, autoRoute;
    };
    for (const Case c : {Case{0, false, false, false, true, true, false},
                         // A TOC row: Fly To when linked, but no move or delete.
                         Case{1, true, true, false, false, false, true},
                         Case{1, false, false, false, false, false, true},
                         Case{2, true, true, true, true, true, true},
                         Case{4, false, false, true, false, true, true}}) {
        const PlanButtons b = For(c.row, c.linked);
        EXPECT_EQ(b.flyTo, c.flyTo) << "row " << c.row;
        EXPECT_EQ(b.up, c.up) << "row " << c.row;
        EXPECT_EQ(b.down, c.down) << "row " << c.row;
        EXPECT_EQ(b.deleteRow, c.del) << "row " << c.row;
        EXPECT_EQ(b.autoRoute, c.autoRoute) << "row " << c.row;
    }
}

TEST_F(PlanButtonsTest, DpStarNeedsAnAirportEndThatCanTakeOrBecomeAProcedure) {
    // Procedures of the selected end are known only through procedureAirport,
    // which MarkProcedureLegs sets; without any, a selected airport end of
    // an airport-to-airport plan offers nothing.
    SetRoute({departure, vor, destination});
    EXPECT_FALSE(For(0).dpStar);
    EXPECT_FALSE(For(4).dpStar);
    // One airport end: the plan can be saved as its DP.
    SetRoute({departure, vor});
    EXPECT_TRUE(For(-1).dpStar);
    // No airport end at all.
    SetRoute({vor, vor});
    EXPECT_FALSE(For(0).dpStar);
    // A single airport row is both ends.
    SetRoute({departure});
    EXPECT_FALSE(For(0).dpStar);
}

} // namespace
} // namespace kiv
