// Where the flight plan window opens, worked out by hand on a 1600 x 1000
// screen whose panel takes the top 30 pixels.

#include "app/planwindow/PlanWindowPlacement.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

const QRect kAvailable(0, 30, 1600, 970);
const QMargins kDecoration(2, 20, 2, 2);

// A main window of the given outer rectangle whose menu and toolbar take
// its top 60 pixels below a 20 pixel title.
PlanWindowSpace Space(QRect frame) {
    return {kAvailable, frame, QRect(frame.left() + 2, frame.top() + 20, frame.width() - 4, 60),
            kDecoration};
}

TEST(PlacePlanWindow, BesideTheMainWindowWhenThereIsRoomElseBelowItsBars) {
    struct Case {
        const char* what;
        QRect frame;
        QSize size;
        QRect expected;
    };
    const QSize minimum(300, 150);
    for (const auto& [what, frame, size, expected] : {
             Case{"room on the right", QRect(0, 30, 904, 672), QSize(600, 360),
                  QRect(904, 30, 604, 382)},
             Case{"room on the left only", QRect(680, 100, 904, 672), QSize(600, 360),
                  QRect(76, 100, 604, 382)},
             // 230 + 904 = 1134; 1600 - 1134 = 466 on the right, 230 on the left.
             Case{"no room beside: under the bars, against the right edge",
                  QRect(230, 130, 904, 672), QSize(992, 360), QRect(604, 210, 996, 382)},
             Case{"below the bars only as tall as the screen leaves", QRect(230, 500, 904, 500),
                  QSize(992, 600), QRect(604, 580, 996, 420)},
             Case{"bars at the screen's bottom: the window keeps its size at the bottom",
                  QRect(300, 900, 904, 100), QSize(992, 360), QRect(604, 618, 996, 382)},
             Case{"wider and taller than the screen: shrunk to it", QRect(0, 30, 904, 672),
                  QSize(1700, 1100), QRect(0, 110, 1600, 890)},
             Case{"a main window partly off the top: the window stays on the screen",
                  QRect(0, -50, 904, 672), QSize(600, 360), QRect(904, 30, 604, 382)},
         }) {
        EXPECT_EQ(PlacePlanWindow(Space(frame), size, minimum), expected) << what;
    }
}

TEST(PlacePlanWindow, NeverCoversTheBarsWhenTheScreenHasRoomBelowThem) {
    // Beside the main window on either side, or over it, by where it stands.
    for (const QSize size : {QSize(600, 360), QSize(992, 360)}) {
        for (int left = 0; left <= 700; left += 50) {
            for (int top = 30; top <= 400; top += 37) {
                const PlanWindowSpace space = Space(QRect(left, top, 904, 600));
                const QRect placed = PlacePlanWindow(space, size, QSize(300, 150));
                EXPECT_TRUE(kAvailable.contains(placed)) << left << "," << top;
                EXPECT_FALSE(placed.intersects(space.bars)) << left << "," << top;
            }
        }
    }
}

} // namespace
} // namespace kiv::test
