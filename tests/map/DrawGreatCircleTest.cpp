/*
 * Draws a great circle into an image in reversible mode and then in the normal mode, and counts
 * the pixels that result. The end points are passed as longitude before latitude.
 */
#include "map/DrawGreatCircle.h"

#include "RenderFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class DrawGreatCircleTest : public test::RenderFixture {};

TEST_F(DrawGreatCircleTest, AReversibleLineGoesAgainWhenDrawnTwice) {
    const Viewport view = View(1, 0, 0);
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    // A deep copy is needed here, because the painter goes on changing the image.
    const QImage before = image.copy();
    EXPECT_TRUE(DrawGreatCircle(painter, view, -74, 40.6, -0.45, 51.5, true));
    const QImage once = image.copy();
    EXPECT_GT(test::Count(once, 0, 0, 800, 600, test::Dark), 100); // black on white
    EXPECT_EQ(test::Count(once, 0, 0, 800, 600, test::Coloured), 0);
    // The second pass must invert exactly the pixels of the first, and the painter must get its
    // pen and composition mode back.
    DrawGreatCircle(painter, view, -74, 40.6, -0.45, 51.5, true);
    EXPECT_EQ(image, before);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);

    EXPECT_TRUE(DrawGreatCircle(painter, view, -74, 40.6, -0.45, 51.5));
    EXPECT_GT(test::Count(image, 0, 0, 800, 600, [](QRgb c) { return c == 0xFF0000; }), 100);
}

} // namespace
} // namespace kiv
