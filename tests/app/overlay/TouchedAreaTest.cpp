// The region an overlay update repaints: it covers everything drawn, stays
// in the window, and does not join places far apart.

#include "app/overlay/TouchedArea.h"

#include "app/overlay/XorStamp.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(TouchedArea, CoversEveryRectangleAndEveryPixelOfALine) {
    const QRect window(0, 0, 400, 300);
    TouchedArea touched;
    touched.Reset(window);
    const QRect rects[] = {
        {10, 10, 5, 5}, {100, 40, 80, 13}, {390, 290, 30, 30}, {-20, 100, 25, 3}};
    for (const QRect& rect : rects) touched.Add(rect);
    const QLine lines[] = {
        {200, 200, 260, 120}, {50, 250, 50, 290}, {300, 20, 340, 20}, {-30, 150, 20, 180}};
    QImage drawn(window.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    for (const QLine& line : lines) {
        touched.AddLine(line);
        XorThinLine(drawn, line, XorBits(qRgb(0, 0, 0)));
    }
    const QRegion region = touched.Region();
    for (const QRect& rect : rects)
        EXPECT_TRUE(region.contains(rect & window)) << rect.x() << "," << rect.y();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == qRgb(255, 255, 255)) continue;
            EXPECT_TRUE(region.contains(QPoint(x, y))) << x << "," << y;
        }
    EXPECT_TRUE(window.contains(region.boundingRect()));
    // The diagonal line is covered band by band, not by its whole box.
    EXPECT_FALSE(region.contains(QPoint(255, 195)));
}

TEST(TouchedArea, KeepsPlacesApartAndStartsAfreshAfterReset) {
    TouchedArea touched;
    touched.Reset(QRect(0, 0, 400, 300));
    touched.Add(QRect(10, 10, 20, 10));
    touched.Add(QRect(300, 10, 20, 10));
    QRegion region = touched.Region();
    EXPECT_FALSE(region.contains(QPoint(160, 15)));
    EXPECT_TRUE(region.contains(QPoint(15, 15)));
    EXPECT_TRUE(region.contains(QPoint(310, 15)));

    touched.Reset(QRect(0, 0, 400, 300));
    EXPECT_TRUE(touched.Region().isEmpty());
    touched.Add(QRect(500, 500, 10, 10)); // outside the window
    EXPECT_TRUE(touched.Region().isEmpty());
}

} // namespace
} // namespace kiv
