// NDBs and VORs: a small plus at overview zoom levels; above the transition
// level an NDB's grey disc and a VOR's compass rose; and their labels,
// written beside the symbol or, with large symbols, in a white box joined to
// the symbol by a leader line.

#include "geo/GeoConstants.h"
#include "map/MapPainters.h"
#include "map/MapStyle.h"
#include "map/TruncateSafely.h"

#include <array>
#include <cmath>

namespace kiv {

namespace {

// From the box's corner nearest the anchor toward it, stopping `threshold`
// pixels short of it: at the symbol's rim.
void PaintLeader(QPainter& painter, const LabelRect& box, int x, int y, int threshold) {
    // The corners are compared in this order with a strict less-than, so of two equally near ones
    // the earlier wins.
    const std::array<QPoint, 4> corners{QPoint(box.left, box.top), QPoint(box.right, box.top),
                                        QPoint(box.right, box.bottom),
                                        QPoint(box.left, box.bottom)};
    QPoint nearest = corners[0];
    double nearestDistance = std::hypot(double(nearest.x() - x), double(nearest.y() - y));
    for (const QPoint& corner : corners) {
        const double distance = std::hypot(double(corner.x() - x), double(corner.y() - y));
        if (distance < nearestDistance) {
            nearest = corner;
            nearestDistance = distance;
        }
    }
    // With the corner already inside the symbol's rim there is no leader. This also keeps a
    // distance of zero out of the division below.
    if (nearestDistance <= threshold) return;
    // The share of the way to walk. From a corner at (130, 140) to an anchor at (100, 100) the
    // distance is 50; with a threshold of 10 the share is 0.8 and the line ends at (106, 108), 10
    // pixels short.
    const double part = (nearestDistance - threshold) / nearestDistance;
    DrawLine(painter, nearest.x(), nearest.y(),
             nearest.x() + TruncateSafely((x - nearest.x()) * part),
             nearest.y() + TruncateSafely((y - nearest.y()) * part));
}

// f: how far below the point the symbol reaches; threshold: the symbol's radius.
void PaintNavaidLabel(const FrameContext& frame, LineBatch& marks, const NavaidRecord& record,
                      int x, int y, int f, int threshold) {
    const ViewOptions& options = frame.options;
    if (!options.id && !options.freq) return;
    // Symbol lines still waiting in the batch are drawn first, so that the label comes on top of
    // them.
    marks.Flush();
    // The simple label is written 4 pixels below the symbol's reach without looking for a free
    // spot. At overview zoom it is used even when large symbols are chosen.
    if (!options.largeSymbols || !frame.fullSymbols) {
        frame.Text(x, y + f + 4, SimpleLabelText(options, record), Qt::black);
        return;
    }
    const BoxedLabelLines lines = BoxedLabelText(options, record);
    const QSize first = frame.TextSize(lines.first);
    const QSize second = lines.twoLines ? frame.TextSize(lines.second) : QSize(0, 0);
    const int width = std::max(first.width(), second.width());
    const int height = first.height() + second.height();
    frame.labels.AddAnchor(x, y);
    // The wished box starts at the symbol's left and halfway down its lower part: with f = 22 and
    // the navaid at (100, 100), its top left corner is (78, 111).
    const LabelRect box = frame.labels.PlaceLabel(
        x, y, {x - f, y + f / 2, x - f + width + 4, y + f / 2 + height}, LabelMode::Around);
    QPainter& painter = frame.painter;
    // The callers work with different brushes, white for NDBs and none for VORs, so the one in use
    // is put back after the white box. Otherwise the next rose would be filled and hide the map
    // beneath it.
    const QBrush layerBrush = painter.brush();
    painter.setBrush(Qt::white);
    DrawBox(painter, box.left, box.top, box.right, box.bottom);
    painter.setBrush(layerBrush);
    PaintLeader(painter, box, x, y, threshold);
    frame.Text(box.left + 2, box.top, lines.first, Qt::black);
    if (lines.twoLines)
        frame.Text(box.left + 2, box.top + second.height(), lines.second, Qt::black);
}

// The compass rose: the circle, the line to magnetic north and the ticks.
void PaintRose(const FrameContext& frame, const NavaidRecord& vor, int x, int y) {
    QPainter& painter = frame.painter;
    const int t = frame.symbolSize;
    const double variation = vor.extra1;
    DrawEllipse(painter, x - t, y - t, x + t, y + t);
    // Window y grows downward, so north is minus cosine, and a positive variation leans the line
    // to the left. With a variation of 10 and t = 50 it ends 8 pixels left of and 49 above the
    // centre.
    DrawLine(painter, x, y, x + TruncateSafely(-std::sin(variation * kDegToRad) * t),
             y + TruncateSafely(-std::cos(variation * kDegToRad) * t));
    // Draws the tick at the given angle and the one opposite it, which is why the loop below needs
    // only half a circle. inner is the fraction of the radius at which the tick ends, so a smaller
    // value makes a longer tick.
    const auto tickPair = [&](double degrees, double inner) {
        const double ox = std::sin(degrees * kDegToRad) * t, oy = std::cos(degrees * kDegToRad) * t;
        const int outerX = TruncateSafely(ox), outerY = TruncateSafely(oy);
        const int innerX = TruncateSafely(ox * inner), innerY = TruncateSafely(oy * inner);
        DrawLine(painter, x + outerX, y + outerY, x + innerX, y + innerY);
        DrawLine(painter, x - outerX, y - outerY, x - innerX, y - innerY);
    };
    const bool large = frame.options.largeSymbols;
    const int step = large ? 10 : 30;
    for (int q = 0; q < 180; q += step) {
        // Every 30 degrees the tick is longest. The small rose has only these, 12 in all; the
        // large one adds shorter ticks at the other tens and the shortest halfway between, which
        // makes 72, one every 5 degrees.
        tickPair(q + variation, q % 30 == 0 ? 0.8 : 0.9);
        if (large) tickPair(q + step / 2.0 + variation, 0.96);
    }
}

} // namespace

bool PaintNdbs(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    painter.setPen(frame.LayerPen(frame.pens.green));
    painter.setBrush(Qt::white);
    // Radii in whole pixels: a symbol size of 50 gives a disc of 8 and a hole of 4.
    const int disc = frame.symbolSize / 6, hole = frame.symbolSize / 12;
    LineBatch marks(painter);
    const bool completed = ForEachShown(
        frame, frame.doc.ndbIndex, kAbandonCheckEvery,
        [&](const NavaidRecord& ndb, WindowPoint at) {
            int f = 0;
            if (frame.fullSymbols) {
                // The grey disc must come before the white hole, which is painted over its middle.
                // The brush is then white again, as it was before the symbol.
                painter.setBrush(ToQColor(kLightGrey));
                DrawEllipse(painter, at.x - disc, at.y - disc, at.x + disc, at.y + disc);
                painter.setBrush(Qt::white);
                DrawEllipse(painter, at.x - hole, at.y - hole, at.x + hole, at.y + hole);
                f = disc - 2;
            } else {
                marks.Plus(at.x, at.y);
            }
            // The label gets the disc's radius as threshold, so a leader stops at its rim. At
            // overview zoom f is 0 and the text sits just below the plus.
            PaintNavaidLabel(frame, marks, ndb, at.x, at.y, f, disc);
        });
    marks.Flush();
    painter.setPen(frame.pens.black);
    return completed;
}

bool PaintVors(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    painter.setPen(frame.LayerPen(frame.pens.blue));
    // Without a brush the rose's circle stays open and the map shows through.
    painter.setBrush(Qt::NoBrush);
    LineBatch marks(painter);
    const bool completed =
        ForEachShown(frame, frame.doc.vorIndex, kAbandonCheckEvery,
                     [&](const NavaidRecord& vor, WindowPoint at) {
                         marks.Plus(at.x, at.y);
                         int f = 0;
                         if (frame.fullSymbols) {
                             // The plus is drawn before the rose around it, not left for a later
                             // flush.
                             marks.Flush();
                             PaintRose(frame, vor, at.x, at.y);
                             f = frame.symbolSize - 2;
                         }
                         PaintNavaidLabel(frame, marks, vor, at.x, at.y, f, frame.symbolSize);
                     });
    marks.Flush();
    // The layers' usual white brush and black pen are set again, whether or not the loop was
    // completed.
    painter.setBrush(Qt::white);
    painter.setPen(frame.pens.black);
    return completed;
}

} // namespace kiv
