// The layers that come as polylines with their pens, worked out without Qt:
// the outline maps of the *.map files, the fancy maps of the *.cbd files
// (kept as a picture while the view does not change) and the flight track.

#include "map/FancyMaps.h"
#include "map/MapPainters.h"
#include "map/MapStyle.h"
#include "map/OutlineMaps.h"

#include <QPolygon>

namespace kiv {

namespace {

// Each polyline as one connected line, its last point left out as with
// every thin line of the map (see ThinLine).
void Stroke(QPainter& painter, const MapStrokes& strokes) {
    for (const MapPolyline& polyline : strokes.polylines) {
        const size_t count = polyline.points.size();
        if (count < 2) continue;
        const int width = polyline.style.width;
        QPen pen(ToQColor(polyline.style.color), std::max(width, 1), Qt::SolidLine,
                 width > 1 ? Qt::RoundCap : Qt::SquareCap, Qt::RoundJoin);
        painter.setPen(pen);
        QPolygon points(static_cast<qsizetype>(count));
        for (size_t i = 0; i < count; ++i)
            points[static_cast<qsizetype>(i)] = {polyline.points[i].x, polyline.points[i].y};
        if (width <= 1) {
            const QPoint from = points[points.size() - 2], to = points[points.size() - 1];
            if (const std::optional<QLine> last = ThinLine(from.x(), from.y(), to.x(), to.y()))
                points[points.size() - 1] = last->p2();
        }
        painter.drawPolyline(points);
    }
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
}

} // namespace

bool PaintOutlineMaps(const FrameContext& frame) {
    Stroke(frame.painter, DrawOutlineMaps(frame.doc.outlinePoints, frame.view));
    return true;
}

// On screen the lines go onto a picture of this layer alone, which is shown
// again instead while the view stays as it is; a printed page draws afresh.
bool PaintFancyMaps(const FrameContext& frame) {
    CFancyMaps& maps = *frame.scene.fancyMaps;
    const bool printing = frame.scene.printing;
    const FancyMapFrame fancy =
        FancyMapFrameOf(frame.view, printing, frame.options.forceBlackPrinting);
    const QSize size(frame.view.drawWidth, frame.view.drawHeight);
    QImage& picture = frame.fancyPicture;
    if (maps.cache.Matches(fancy) && picture.size() == size) {
        frame.painter.drawImage(0, 0, picture);
        return true;
    }
    std::function<bool()> stop;
    if (!printing) stop = frame.scene.abandonRequested;
    const MapStrokes strokes = maps.DrawFancyMaps(fancy, stop);
    if (printing) {
        Stroke(frame.painter, strokes);
        maps.cache.KeepAfterDrawing(fancy, strokes.complete);
        picture = QImage();
        return true;
    }
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        Stroke(layerPainter, strokes);
    }
    frame.painter.drawImage(0, 0, layer);
    picture = maps.cache.KeepAfterDrawing(fancy, strokes.complete) ? std::move(layer) : QImage();
    // Stopped because the view changed: the whole drawing is abandoned.
    return strokes.complete;
}

bool PaintFlightTrack(const FrameContext& frame) {
    Stroke(frame.painter,
           DrawFlightTrack(*frame.scene.flightTrack, frame.options.flightTrackDensity, frame.view,
                           frame.blackPrinting));
    return true;
}

} // namespace kiv
