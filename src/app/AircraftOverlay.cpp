/*
 * Draws the pictures in list order, so a later aircraft covers an earlier one where they overlap.
 * Within one picture the thin speed vector and the labels come first and the thick symbol goes
 * over them. The Fly-To text is painted last, above all aircraft.
 */
#include "app/AircraftOverlay.h"

#include "app/CoreText.h"

#include <QFontMetrics>
#include <QPainter>

namespace kiv {

namespace {

const QColor kOtherAircraft(192, 192, 255);

} // namespace

void AircraftOverlay::Paint(QPainter& painter, const QFont& font, int width, int height) {
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    for (const AircraftPicture& picture : pictures) {
        const QColor colour = picture.followed ? QColor(Qt::black) : kOtherAircraft;
        painter.setPen(QPen(colour, 1));
        const PictureLine& v = picture.speedVector;
        painter.drawLine(v.x1, v.y1, v.x2, v.y2);
        const LabelTops tops = PlaceLabels(picture, h, h);
        labels_.Draw(painter, picture.headingLabel, picture.x, tops.heading);
        labels_.Draw(painter, picture.altitudeLabel, picture.x, tops.altitude);
        if (picture.nameLabel) labels_.Draw(painter, *picture.nameLabel, picture.x, tops.name);
        painter.setPen(QPen(colour, 3));
        for (const PictureLine& line : picture.symbol)
            painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
    if (flyToLabel) {
        painter.setPen(Qt::black);
        const QString text = FromCoreText(*flyToLabel);
        // The point given to drawText is the left end of the baseline: in an 800 by 600 view, a
        // text 100 wide with a descent of 4 starts at 698, 594.
        painter.drawText(width - metrics.horizontalAdvance(text) - 2,
                         height - metrics.descent() - 2, text);
    }
    painter.restore();
}

} // namespace kiv
