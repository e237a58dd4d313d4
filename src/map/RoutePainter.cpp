// Airway routes: each route segment record as a great circle from its
// position to its stop position (extra3 longitude, extra2 latitude), in
// beige, with the route's name beside its middle in full-symbol mode.

#include "map/DrawGreatCircle.h"
#include "map/MapPainters.h"
#include "map/MapStyle.h"

namespace kiv {

bool PaintRoutes(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    const Viewport& view = frame.view;
    const QPen pen = frame.LayerPen(frame.pens.beige);
    const QColor textColour = frame.LayerColour(kRouteTextGrey);
    const bool labelled = frame.fullSymbols && frame.options.id;
    const std::vector<int32_t>& segments = frame.doc.routeIndex;
    painter.setPen(pen);
    for (size_t i = 0; i < segments.size(); ++i) {
        if (frame.Abandon(i, kAbandonCheckEveryWaypoint)) return false;
        const NavaidRecord* found = frame.doc.RecordAt(segments[i]);
        if (found == nullptr) continue;
        const NavaidRecord& segment = *found;
        const double stopLon = segment.extra3, stopLat = segment.extra2;
        if (!DrawGreatCircle(painter, view, segment.lon, segment.lat, stopLon, stopLat) ||
            !labelled)
            continue;
        const WindowPoint from = view.LatLonToWindow(segment.lon, segment.lat);
        const WindowPoint to = view.LatLonToWindow(stopLon, stopLat);
        const int mx = (from.x + to.x) / 2, my = (from.y + to.y) / 2;
        frame.labels.AddAnchor(from.x, from.y);
        frame.labels.AddAnchor(to.x, to.y);
        const std::string name = FieldText(segment.name);
        const QSize size = frame.TextSize(name);
        const LabelRect placed = frame.labels.PlaceLabel(
            mx, my, {mx + 5, my + 5, mx + 5 + size.width() + 4, my + 5 + size.height()},
            LabelMode::Around);
        frame.Text(placed.left + 2, placed.top, name, textColour);
    }
    painter.setPen(frame.pens.black);
    return true;
}

} // namespace kiv
