/*
 * Drives PolylineBuilder like a pen and checks the polylines it hands back in whole pixels. Moves
 * and lines given as doubles are cut to the surface plus kStrokeMargin, truncated to pixels and
 * gathered into runs that share one style. A run ends at a move, a change of style, a stretch
 * outside the margin or a point that is not a number. Take ends the drawing and hands over what
 * has been collected.
 */
#include "map/PolylineBuilder.h"

#include "StrokeChecks.h"

#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

using test::Lines;
using test::Points;

constexpr LineStyle kGrey{{192, 192, 192}, 1, LineDash::Solid};
constexpr LineStyle kRedWide{{255, 0, 0}, 2, LineDash::Solid};

// A polyline comes into being with its first line, not with the move before it, so the move to
// (50, 50) leaves no polyline of one point. Take empties the builder, and a second call returns
// nothing.
TEST(PolylineBuilder, EachRunOfLinesBetweenMovesIsOnePolyline) {
    PolylineBuilder pen(100, 100, kGrey);
    pen.MoveTo(10, 10);
    pen.LineTo(20, 10);
    pen.LineTo(20, 20);
    pen.MoveTo(30, 30);
    pen.LineTo(40, 40);
    pen.MoveTo(50, 50); // a move with nothing drawn after it
    const MapStrokes strokes = pen.Take();
    EXPECT_EQ(Lines(strokes),
              (std::vector<Points>{{{10, 10}, {20, 10}, {20, 20}}, {{30, 30}, {40, 40}}}));
    for (const MapPolyline& line : strokes.polylines) EXPECT_EQ(line.style, kGrey);
    EXPECT_TRUE(pen.Take().polylines.empty()); // taken once
}

// Length is judged after truncation: (5.4, 5.9) becomes (5, 5), where the pen already is, so that
// run has no line at all. In the second run (20.5, 10.5) becomes (20, 10) again and is not stored
// twice.
TEST(PolylineBuilder, LinesOfNoLengthDrawNothingAndRepeatsCollapse) {
    PolylineBuilder pen(100, 100, kGrey);
    pen.MoveTo(5, 5);
    pen.LineTo(5.4, 5.9); // the same pixel
    pen.MoveTo(10, 10);
    pen.LineTo(20, 10);
    pen.LineTo(20.5, 10.5);
    pen.LineTo(30, 10);
    EXPECT_EQ(Lines(pen.Take()), (std::vector<Points>{{{10, 10}, {20, 10}, {30, 10}}}));
}

// Rounding down would turn -0.7 into -1 and -10.9 into -11. Truncation gives 0 and -10, so
// negative coordinates move towards the surface.
TEST(PolylineBuilder, CoordinatesTruncateTowardZero) {
    PolylineBuilder pen(100, 100, kGrey);
    pen.MoveTo(-0.7, 5.9);
    pen.LineTo(-10.9, 20.2);
    EXPECT_EQ(Lines(pen.Take()), (std::vector<Points>{{{0, 5}, {-10, 20}}}));
}

// A polyline has a single style, so a different pen has to start another one. It begins at (30,
// 10), the last point of the grey line, and the two strokes meet without a gap.
TEST(PolylineBuilder, AChangeOfPenGoesOnFromWhereThePenIs) {
    PolylineBuilder pen(100, 100, kGrey);
    pen.MoveTo(10, 10);
    pen.LineTo(20, 10);
    pen.SetStyle(kGrey); // the same pen: no break
    pen.LineTo(30, 10);
    pen.SetStyle(kRedWide);
    pen.LineTo(30, 20);
    const MapStrokes strokes = pen.Take();
    ASSERT_EQ(strokes.polylines.size(), 2u);
    EXPECT_EQ(strokes.polylines[0].points, (Points{{10, 10}, {20, 10}, {30, 10}}));
    EXPECT_EQ(strokes.polylines[0].style, kGrey);
    EXPECT_EQ(strokes.polylines[1].points, (Points{{30, 10}, {30, 20}}));
    EXPECT_EQ(strokes.polylines[1].style, kRedWide);
}

TEST(PolylineBuilder, LinesLeavingTheSurfaceEndAtItsMarginOnTheSameLine) {
    PolylineBuilder pen(100, 50, kGrey);
    // From the middle towards a point far out to the right and a little down:
    // the kept part ends at x = 100 + margin, on the line.
    pen.MoveTo(50, 25);
    pen.LineTo(50 + 1e9, 25 + 1e7);
    const double endX = 100 + kStrokeMargin;
    // The slope is 1e7 / 1e9, or 0.01, so y grows by a hundredth of the distance in x. Limiting x
    // and y separately would bend the line: y would end at the lower margin and not just below 25.
    const double endY = 25 + (endX - 50) * 1e-2;
    EXPECT_EQ(Lines(pen.Take()),
              (std::vector<Points>{{{50, 25}, {static_cast<int>(endX), static_cast<int>(endY)}}}));
}

// Neither end of the first line is on the surface, yet its middle is, so testing the ends alone
// would lose it. Both ends are moved in to the margin at y = 40.
TEST(PolylineBuilder, ALineBetweenTwoFarPointsIsKeptWhereItCrossesTheSurface) {
    PolylineBuilder pen(100, 100, kGrey);
    pen.MoveTo(-1e12, 40);
    pen.LineTo(1e12, 40);
    pen.LineTo(60, -1e12); // wholly outside: nothing, and the line ends
    pen.LineTo(60, 50);    // back onto the surface: a new line from the margin
    EXPECT_EQ(Lines(pen.Take()),
              (std::vector<Points>{{{-kStrokeMargin, 40}, {100 + kStrokeMargin, 40}},
                                   {{60, -kStrokeMargin}, {60, 50}}}));
}

// Only the parts inside the margin remain. The line from (50, 500) to (60, 500) lies wholly beyond
// it, so the way out and the way back must not be joined along the edge.
TEST(PolylineBuilder, AnOutingBeyondTheMarginSplitsThePolyline) {
    PolylineBuilder pen(100, 100, kGrey);
    pen.MoveTo(50, 50);
    pen.LineTo(50, 500);
    pen.LineTo(60, 500);
    pen.LineTo(60, 50);
    EXPECT_EQ(Lines(pen.Take()), (std::vector<Points>{{{50, 50}, {50, 100 + kStrokeMargin}},
                                                      {{60, 100 + kStrokeMargin}, {60, 50}}}));
}

// A bad coordinate costs the line that leads to it and the one that leads away from it. What was
// drawn before stays, and the polyline after it starts at the next usable point.
TEST(PolylineBuilder, APointThatIsNotANumberLiftsThePen) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PolylineBuilder pen(100, 100, kGrey);
    pen.MoveTo(10, 10);
    pen.LineTo(20, 20);
    pen.LineTo(nan, 30);
    pen.LineTo(40, 40); // from nowhere: only a move
    pen.LineTo(50, 40);
    EXPECT_EQ(Lines(pen.Take()), (std::vector<Points>{{{10, 10}, {20, 20}}, {{40, 40}, {50, 40}}}));
}

} // namespace
} // namespace kiv
