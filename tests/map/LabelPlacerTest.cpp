#include "map/LabelPlacer.h"

#include "support/LinearLabelPlacement.h"

#include <gtest/gtest.h>
#include <random>

namespace kiv {

// For the messages of failed checks (found by argument-dependent lookup).
std::ostream& operator<<(std::ostream& out, const LabelRect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

using test::LinearLabelPlacement;

TEST(CountOverlaps, TouchingCountsAndEveryRectangleOnce) {
    LabelPlacer placer(800, 600);
    placer.Add({100, 100, 200, 120});
    // Large enough to reach into many cells of the grid, and beyond the surface.
    placer.Add({-5000, 300, 5000, 340});
    struct Case {
        LabelRect rect;
        int expected;
    };
    for (const auto& [rect, expected] :
         {Case{{200, 120, 210, 130}, 1}, // corner to corner
          Case{{201, 100, 260, 120}, 0}, Case{{100, 121, 200, 130}, 0},
          Case{{150, 90, 160, 100}, 1}, // top edge
          Case{{0, 0, 799, 599}, 2}, Case{{-9000, 339, -4000, 400}, 1},
          Case{{4990, 0, 6000, 299}, 0}, Case{{120, 105, 130, 110}, 1}}) // inside
        EXPECT_EQ(placer.CountOverlaps(rect), expected) << rect;
}

TEST(PlaceLabel, AFreePlaceKeepsTheRectangle) {
    LabelPlacer placer(800, 600);
    const LabelRect rect{110, 110, 150, 122};
    EXPECT_EQ(placer.PlaceLabel(100, 100, rect, LabelMode::Around), rect);
    ASSERT_EQ(placer.labelRects().size(), 1u);
    EXPECT_EQ(placer.labelRects()[0], rect);
}

// Anchor (100, 100), label's top-left 10, 10 away: radius max(14.14, 12).
TEST(PlaceLabel, AroundStartsSeventyFiveDegreesAboveTheRightAndFanStartsFifteenDegreesOff) {
    struct Case {
        LabelMode mode;
        LabelRect expected;
    };
    // Around: angle -75 degrees: 14.14 * (0.2588, -0.9659) -> (+3, -13).
    // Beside: the direction to the label is 45 degrees, the first candidate
    // at 60 degrees: 14.14 * (0.5, 0.866) -> (+7, +12).
    for (const auto& [mode, expected] : {Case{LabelMode::Around, {103, 87, 143, 99}},
                                         Case{LabelMode::Beside, {107, 112, 147, 124}}}) {
        LabelPlacer placer(800, 600);
        placer.Add({149, 121, 150, 122}); // only the unmoved rectangle touches it
        EXPECT_EQ(placer.PlaceLabel(100, 100, {110, 110, 150, 122}, mode), expected);
    }
}

TEST(PlaceLabel, WithoutAFreePlaceTheFewestOverlapsWinOrTheStart) {
    // Everything within reach is covered twice, except one spot covered once.
    LabelPlacer placer(800, 600);
    placer.Add({0, 0, 799, 599});
    placer.Add({0, 0, 799, 599});
    EXPECT_EQ(placer.PlaceLabel(400, 300, {410, 310, 450, 322}, LabelMode::Around),
              (LabelRect{410, 310, 450, 322}));

    LabelPlacer partly(800, 600);
    partly.Add({0, 0, 799, 599});
    partly.Add({0, 0, 799, 250}); // the upper part twice: the first candidates are worse
    const LabelRect placed = partly.PlaceLabel(400, 300, {410, 240, 450, 252}, LabelMode::Around);
    EXPECT_EQ(partly.CountOverlaps(placed), 2); // itself and the one cover below
    EXPECT_GT(placed.top, 250);
    EXPECT_EQ(placed.right - placed.left, 40);
    EXPECT_EQ(placed.bottom - placed.top, 12);
}

// Random crowded scenes, labels anywhere on and off the surface, of both
// modes: the grid places every label where comparing with all would.
TEST(PlaceLabel, SamePlacementsAsComparingWithEveryRectangle) {
    std::mt19937 random(17);
    for (int scene = 0; scene < 40; ++scene) {
        const int width = 200 + scene * 37, height = 150 + scene * 23;
        LabelPlacer placer(width, height);
        LinearLabelPlacement linear;
        std::uniform_int_distribution<int> x(-width / 4, width + width / 4);
        std::uniform_int_distribution<int> y(-height / 4, height + height / 4);
        std::uniform_int_distribution<int> w(1, 90), h(8, 30), offset(-40, 40), kind(0, 9);
        const int labels = 50 + scene * 10;
        for (int i = 0; i < labels; ++i) {
            const int ax = x(random), ay = y(random);
            if (kind(random) < 3) { // an anchor
                placer.AddAnchor(ax, ay);
                linear.rects.push_back({ax, ay, ax + 1, ay + 1});
                continue;
            }
            const int left = ax + offset(random), top = ay + offset(random);
            const LabelRect rect{left, top, left + w(random), top + h(random)};
            const LabelMode mode = kind(random) == 9 ? LabelMode::Beside : LabelMode::Around;
            const LabelRect expected = linear.PlaceLabel(ax, ay, rect, mode);
            ASSERT_EQ(placer.PlaceLabel(ax, ay, rect, mode), expected)
                << "scene " << scene << " label " << i;
        }
        EXPECT_EQ(placer.labelRects(), linear.rects);
        const LabelRect probe{width / 3, height / 3, width / 2, height / 2};
        EXPECT_EQ(placer.CountOverlaps(probe), linear.CountOverlaps(probe));
    }
}

TEST(PlaceLabel, FarAwayAnchorsAndResetForTheNextDrawing) {
    LabelPlacer placer(100, 100);
    LinearLabelPlacement linear;
    // A localiser label at a high zoom level sits far beyond the surface.
    for (int i = 0; i < 30; ++i) {
        const int ax = 200000000 + i * 7, ay = -150000000;
        const LabelRect rect{ax - 3000, ay + 2000, ax - 2900, ay + 2012};
        ASSERT_EQ(placer.PlaceLabel(ax, ay, rect, LabelMode::Beside),
                  linear.PlaceLabel(ax, ay, rect, LabelMode::Beside));
    }
    placer.Reset(100, 100);
    EXPECT_TRUE(placer.labelRects().empty());
    EXPECT_EQ(placer.CountOverlaps({-1000000000, -1000000000, 1000000000, 1000000000}), 0);
}

} // namespace
} // namespace kiv
