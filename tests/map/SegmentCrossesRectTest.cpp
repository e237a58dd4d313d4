/*
 * Checks SegmentCrossesRect against one rectangle with a table of segments. The answer concerns
 * the rectangle's border and not its area: a segment wholly inside is no crossing, while one that
 * merely touches an edge or a corner is.
 */
#include "map/SegmentCrossesRect.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(SegmentCrossesRect, TouchingOrCrossingAnEdgeCounts) {
    struct Case {
        int x1, y1, x2, y2;
        bool expected;
        const char* what;
    };
    // The rectangle (0, 0, 800, 600).
    for (const auto& [x1, y1, x2, y2, expected, what] : {
             // The two corner cases differ by ten units: the first segment lies on x + y = -10 and
             // misses, the second on x + y = 0 and meets the rectangle at (0, 0) alone. The far
             // ends are 2 to the power 28, so their differences reach 2 to the power 29, and a
             // product of two of those no longer fits in 32 bits.
             Case{-100, 300, 100, 300, true, "through the left edge"},
             Case{400, -50, 400, 650, true, "across the whole rectangle"},
             Case{100, 100, 700, 500, false, "wholly inside"},
             Case{-100, -100, -10, 500, false, "wholly outside"},
             Case{-10, 0, 0, -10, false, "passing the corner outside"},
             Case{-10, 10, 10, -10, true, "cutting the corner"},
             Case{-10, 5, 0, 0, true, "ending on the corner"},
             Case{800, 700, 800, 600, true, "ending on the bottom-right corner"},
             Case{-50, 0, -1, 0, false, "on the top edge's line, short of it"},
             Case{-50, 0, 10, 0, true, "along the top edge"},
             Case{900, 100, 900, 500, false, "beside the right edge"},
             Case{-268435456, -268435456, 268435456, 268435456, true, "far ends, across"},
             Case{-268435456, 268435456, -268435000, -268435456, false, "far ends, beside"},
         })
        EXPECT_EQ(SegmentCrossesRect(x1, y1, x2, y2, 0, 0, 800, 600), expected) << what;
}

} // namespace
} // namespace kiv
