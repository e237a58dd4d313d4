// Exclusive-or drawing: lines from end to end, stamps of the inked pixels of
// a mask, nothing outside the image, and twice gives back what was there.

#include "app/overlay/XorStamp.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace kiv {
namespace {

constexpr QRgb kInk = qRgb(10, 20, 30);

QImage White(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

std::set<std::pair<int, int>> Inked(const QImage& image) {
    std::set<std::pair<int, int>> inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) inked.insert({x, y});
    return inked;
}

TEST(XorThinLine, ReachesBothEndsWithOnePixelPerStepOfTheLongerAxis) {
    struct Case {
        QLine line;
        size_t pixels;
    };
    const Case cases[] = {
        {{2, 5, 12, 5}, 11},  // east
        {{12, 5, 2, 5}, 11},  // west
        {{5, 2, 5, 14}, 13},  // south
        {{1, 1, 13, 13}, 13}, // diagonal
        {{3, 15, 7, 0}, 16},  // steep, upwards
        {{6, 6, 6, 6}, 1},    // a point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line.x1() << "," << c.line.y1() << " to "
                                        << c.line.x2() << "," << c.line.y2());
        QImage image = White(16, 16);
        XorThinLine(image, c.line, XorBits(kInk));
        const auto inked = Inked(image);
        EXPECT_EQ(inked.size(), c.pixels);
        EXPECT_EQ(image.pixel(c.line.p1()), kInk);
        EXPECT_EQ(image.pixel(c.line.p2()), kInk);
        EXPECT_TRUE(LineBox(c.line).contains(QRect(c.line.p1(), QSize(1, 1))));
        EXPECT_TRUE(LineBox(c.line).contains(QRect(c.line.p2(), QSize(1, 1))));
        XorThinLine(image, c.line, XorBits(kInk));
        EXPECT_TRUE(Inked(image).empty());
    }
}

TEST(XorThinLine, StaysInsideTheImage) {
    QImage image = White(16, 16);
    XorThinLine(image, QLine(-20, -20, 40, 40), XorBits(kInk));
    EXPECT_EQ(Inked(image).size(), 16u); // the diagonal of the image, no more
    XorThinLine(image, QLine(-100, 30, 100, 30), XorBits(kInk));
    EXPECT_EQ(Inked(image).size(), 16u);

    // A vector a million pixels long (a peer's absurd speed) is cut at the
    // window: the part inside is drawn, and drawing it again takes it away.
    image = White(16, 16);
    const QLine absurd(8, 8, 8 + 1000000, 8 - 500000);
    XorThinLine(image, absurd, XorBits(kInk));
    const auto inked = Inked(image);
    EXPECT_GE(inked.size(), 8u);
    EXPECT_TRUE(inked.count({8, 8}));
    XorThinLine(image, absurd, XorBits(kInk));
    EXPECT_TRUE(Inked(image).empty());
}

TEST(XorStamp, DrawsTheInkedPixelsOfItsMaskAndTwiceRestores) {
    QImage mask(6, 4, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    mask.setPixel(0, 0, qRgba(0, 0, 0, 255));
    mask.setPixel(2, 1, qRgba(0, 0, 0, 255));
    mask.setPixel(3, 1, qRgba(0, 0, 0, 255));
    mask.setPixel(5, 3, qRgba(0, 0, 0, 200));
    mask.setPixel(4, 3, qRgba(0, 0, 0, 60)); // too faint to count
    const XorStamp stamp(mask, QPoint(-3, -2));
    EXPECT_EQ(stamp.Box(QPoint(10, 10)), QRect(7, 8, 6, 4));

    // Over a pattern, half out of the image at the left; then in an image
    // wide enough for whole sixteens of pixels at a time.
    struct Case {
        int width;
        QPoint at;
        std::set<std::pair<int, int>> changed;
    };
    const Case cases[] = {{12, {2, 3}, {{1, 2}, {2, 2}, {4, 4}}}, // (-1, 1) lies outside
                          {64, {30, 3}, {{27, 1}, {29, 2}, {30, 2}, {32, 4}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage image = White(c.width, 12);
        QPainter(&image).fillRect(0, 0, c.width, 4, QColor(40, 80, 120));
        const QImage before = image;
        stamp.Draw(image, c.at, XorBits(kInk));
        std::set<std::pair<int, int>> changed;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < c.width; ++x)
                if (image.pixel(x, y) != before.pixel(x, y)) changed.insert({x, y});
        EXPECT_EQ(changed, c.changed);
        const auto [x, y] = *c.changed.rbegin();
        EXPECT_EQ(image.pixel(x, y), kInk); // on white: the ink's own colour
        stamp.Draw(image, c.at, XorBits(kInk));
        EXPECT_EQ(image, before);
    }
}

} // namespace
} // namespace kiv
