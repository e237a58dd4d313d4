#include "app/LabelTextCache.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// The box of the non-white pixels of an image; an empty rectangle when there are none.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

// A label is centred on its x with its top at the given line, in the
// painter's font, the same whether its layout is new or kept; a new font
// lays it out again.
TEST(LabelTextCache, CentredOnXWithItsTopAtTheLineInThePaintersFont) {
    LabelTextCache cache;
    for (const int pointSize : {8, 14}) {
        QFont font("Arial", pointSize);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance("N1234 deg");
        for (int round = 0; round < 2; ++round) {
            QImage image(300, 100, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            cache.Draw(painter, "N1234 deg", 150, 40);
            painter.end();
            const QRect ink = InkBox(image);
            ASSERT_FALSE(ink.isEmpty()) << pointSize;
            EXPECT_NEAR(ink.center().x(), 150, 2 + width / 10) << pointSize << " round " << round;
            EXPECT_GE(ink.top(), 40) << pointSize;
            EXPECT_LE(ink.bottom(), 40 + metrics.height()) << pointSize;
            EXPECT_NEAR(ink.width(), width, width / 5 + 2) << pointSize;
        }
    }
}

} // namespace
} // namespace kiv
