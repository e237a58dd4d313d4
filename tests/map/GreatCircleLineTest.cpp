/*
 * Checks TraceGreatCircle, which halves a great circle until its pieces are short on the screen
 * and hands them to a callback in window pixels. Trace runs it and collects the pieces together
 * with the returned flag. The tests compare these with the view's own projection of the ends, and
 * with the flag expected when parts of the line fall out of sight.
 */
#include "map/GreatCircleLine.h"

#include "ViewportFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace kiv {
namespace {

using test::ShownViewport;
using test::ViewSetting;

// Both ends in window pixels, in the order the callback receives them.
struct Piece {
    int x1, y1, x2, y2;
};

struct Traced {
    bool drawn;
    std::vector<Piece> pieces;
};

// Longitude comes before latitude here, as in TraceGreatCircle and LatLonToWindow. The callback
// fills `traced` by reference, so the pieces are complete once the call returns.
Traced Trace(const Viewport& view, double lon1, double lat1, double lon2, double lat2) {
    Traced traced;
    traced.drawn = TraceGreatCircle(view, lon1, lat1, lon2, lat2, [&](int a, int b, int c, int d) {
        traced.pieces.push_back({a, b, c, d});
    });
    return traced;
}

TEST(TraceGreatCircle, TheSamePositionTwiceDrawsNothing) {
    const Traced traced = Trace(ShownViewport(800, 400), 10, 20, 10, 20);
    EXPECT_FALSE(traced.drawn);
    EXPECT_TRUE(traced.pieces.empty());
}

TEST(TraceGreatCircle, AShortLineIsOnePieceBetweenTheProjectedEnds) {
    const Viewport view = ShownViewport(800, 400);
    const Traced traced = Trace(view, 10, 20, 12, 21); // about 4.5 pixels
    ASSERT_TRUE(traced.drawn);
    // At level 1 the limit is 80 pixels, so this line is not halved at all.
    ASSERT_EQ(traced.pieces.size(), 1u);
    const WindowPoint a = view.LatLonToWindow(10, 20), b = view.LatLonToWindow(12, 21);
    EXPECT_EQ(traced.pieces[0].x1, a.x);
    EXPECT_EQ(traced.pieces[0].y1, a.y);
    EXPECT_EQ(traced.pieces[0].x2, b.x);
    EXPECT_EQ(traced.pieces[0].y2, b.y);
}

// At zoom level 1 pieces are shorter than 80 pixels, at level 3 than 160.
TEST(TraceGreatCircle, ALongLineIsHalvedIntoJoinedShortPieces) {
    for (const int zoom : {1, 3}) {
        const Viewport view = ShownViewport(ViewSetting{true, 1600, 800, zoom, 45, -40});
        const Traced traced = Trace(view, -74, 40.6, -0.45, 51.5); // New York to London
        ASSERT_TRUE(traced.drawn) << zoom;
        // The ends are 73.55 degrees of longitude apart: about 327 pixels at level 1 and 1308 at
        // level 3. With the limits of 80 and 160 pixels that takes at least five and nine pieces.
        ASSERT_GT(traced.pieces.size(), 2u);
        const WindowPoint start = view.LatLonToWindow(-74, 40.6);
        const WindowPoint end = view.LatLonToWindow(-0.45, 51.5);
        EXPECT_EQ(traced.pieces.front().x1, start.x);
        EXPECT_EQ(traced.pieces.back().y2, end.y);
        for (size_t i = 0; i < traced.pieces.size(); ++i) {
            const Piece& p = traced.pieces[i];
            const long long dx = p.x2 - p.x1, dy = p.y2 - p.y1;
            // Squared lengths avoid a root: at level 1 the magnification is 1 and 6400 is 80
            // squared; at level 3 it is 4 and 25600 is 160 squared.
            EXPECT_LT(dx * dx + dy * dy, 6400LL * view.magnification);
            if (i > 0) {
                // Each piece starts on the very pixel where the one before ended, otherwise the
                // line would show gaps.
                EXPECT_EQ(p.x1, traced.pieces[i - 1].x2);
                EXPECT_EQ(p.y1, traced.pieces[i - 1].y2);
            }
        }
        // The great circle bends north of the straight line on the flat map.
        const WindowPoint middle = view.LatLonToWindow(-37.225, 46.05);
        // The compared point is the plain average of both ends, which is the middle of the
        // straight line. Window y grows downwards, so a smaller y is further north.
        const Piece& halfway = traced.pieces[traced.pieces.size() / 2];
        EXPECT_LT(halfway.y1, middle.y);
    }
}

TEST(TraceGreatCircle, WhereTheEndsFallDecidesWhetherAPieceIsDrawn) {
    struct Case {
        ViewSetting view;
        double lon1, lat1, lon2, lat2;
        bool drawn;
        const char* what;
    };
    // At zoom level 6 around 10, 10 the flat box reaches 5.625 degrees east
    // and west: pieces are shorter than 452 pixels (6.4 degrees).
    for (const auto& [setting, lon1, lat1, lon2, lat2, drawn, what] : {
             // From 10 to 17 degrees one halving gives pieces of about 3.5 degrees; the second
             // starts at 13.5, inside the edge at 15.625, so the line counts as drawn. From 10 to
             // 25 two halvings give about 3.75 degrees, and the third piece starts at 17.5, wholly
             // outside, which makes the result false.
             Case{{true, 800, 400, 6, 10, 10},
                  10,
                  10,
                  17,
                  10,
                  true,
                  "flat: the last piece leaves the box"},
             Case{
                 {true, 800, 400, 6, 10, 10}, 10, 10, 25, 10, false, "flat: pieces wholly outside"},
             Case{{true, 800, 400, 6, 10, 10}, 30, 10, 30.5, 10, false, "flat: wholly outside"},
             Case{{true, 800, 400, 1},
                  -179.99,
                  0,
                  179.99,
                  0,
                  false,
                  "flat: round the back of the map"},
             Case{{false, 800, 800, 1}, 0, 0, 10, 10, true, "globe: near side"},
             Case{{false, 800, 800, 1}, 0, 0, 150, 10, false, "globe level 1: to the far side"},
             Case{{false, 800, 800, 3, 0, 0},
                  0,
                  0,
                  16,
                  0,
                  true,
                  "globe level 3: the last piece leaves the window"},
             Case{{false, 800, 800, 3, 0, 0},
                  0,
                  0,
                  40,
                  0,
                  false,
                  "globe level 3: pieces wholly outside"},
         }) {
        const Traced traced = Trace(ShownViewport(setting), lon1, lat1, lon2, lat2);
        // Just the returned flag is compared. Whether some pieces were handed out before a false
        // result is left open.
        EXPECT_EQ(traced.drawn, drawn) << what;
    }
}

} // namespace
} // namespace kiv
