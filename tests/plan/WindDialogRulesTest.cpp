/*
 * Checks the two halves of the wind dialog's logic against plain data, without a window or a
 * document. StartWindDialog takes the row list, the selected row and the stored winds and gives
 * the wind to show first; ApplyWindDialog writes the accepted wind back into the same map. Rows
 * hold record numbers and the map is keyed by them, which is why a row of -1 can neither show nor
 * take a wind.
 */
#include "plan/WindDialogRules.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Waypoint rows of records 5, 7 and 9 with a TOC row between the first two.
const std::vector<int32_t> kRows = {5, -1, 7, 9};

TEST(WindDialogRules, ASelectedWaypointStartsWithItsOwnWind) {
    const PlanWinds winds = {{7, {20, 270}}};
    const WindDialogStart withWind = StartWindDialog(kRows, 2, winds);
    EXPECT_FALSE(withWind.setAllForced);
    EXPECT_EQ(withWind.wind, (WindEntry{20, 270}));
    // Record 9 in row 3 has no entry in the map, so it starts at zero wind.
    EXPECT_EQ(StartWindDialog(kRows, 3, winds).wind, (WindEntry{0, 0}));
}

TEST(WindDialogRules, WithoutAWaypointSelectedSetAllIsForced) {
    struct Case {
        const char* label;
        int selected;
        PlanWinds winds;
        WindEntry expected;
    };
    const WindEntry w{15, 90};
    // A wind is prefilled only if all three waypoints agree: a missing entry breaks this just as
    // 91 against 90 degrees does, while the TOC row is left out of the comparison. Row 4 is one
    // past the end and counts as no selection.
    for (const auto& [label, selected, winds, expected] :
         {Case{"all equal, none selected", -1, {{5, w}, {7, w}, {9, w}}, w},
          Case{"all equal, TOC selected", 1, {{5, w}, {7, w}, {9, w}}, w},
          Case{"one differs", -1, {{5, w}, {7, w}, {9, {15, 91}}}, {}},
          Case{"one missing", -1, {{5, w}, {7, w}}, {}},
          Case{"first missing", -1, {{7, w}, {9, w}}, {}},
          Case{"row out of range", 4, {{5, w}, {7, w}, {9, w}}, w}}) {
        const WindDialogStart start = StartWindDialog(kRows, selected, winds);
        EXPECT_TRUE(start.setAllForced) << label;
        EXPECT_EQ(start.wind, expected) << label;
    }
    EXPECT_TRUE(StartWindDialog({}, -1, {}).setAllForced);
}

TEST(WindDialogRules, OkSetsTheSelectedWaypointOrEveryWaypoint) {
    PlanWinds winds = {{9, {3, 30}}};
    ApplyWindDialog(kRows, 2, false, {20, 270}, winds);
    EXPECT_EQ(winds, (PlanWinds{{7, {20, 270}}, {9, {3, 30}}}));

    ApplyWindDialog(kRows, 1, false, {1, 1}, winds);
    EXPECT_EQ(winds.size(), 2u) << "a TOC row has no navaid to take a wind";

    ApplyWindDialog(kRows, -1, true, {20, 270}, winds);
    EXPECT_EQ(winds, (PlanWinds{{5, {20, 270}}, {7, {20, 270}}, {9, {20, 270}}}));
}

TEST(WindDialogRules, ANavaidTwiceInTheRouteHasOneWind) {
    const std::vector<int32_t> rows = {5, 7, 5};
    PlanWinds winds;
    ApplyWindDialog(rows, 2, false, {10, 180}, winds);
    EXPECT_EQ(winds, (PlanWinds{{5, {10, 180}}}));
    // Set through row 2 and read through row 0: both hold record 5, so they share one map entry.
    EXPECT_EQ(StartWindDialog(rows, 0, winds).wind, (WindEntry{10, 180}));
}

} // namespace
} // namespace kiv
