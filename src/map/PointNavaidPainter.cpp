// The navaids drawn as a small mark each: ATIS stations, waypoints, marker
// beacons and GPS fixes.

#include "map/MapPainters.h"
#include "map/MapStyle.h"

namespace kiv {

// The marks are gathered in one batch and drawn in groups, while labels go straight to the
// painter, so each label is preceded by a flush. At overview zoom a station is only a plus and the
// callback ends there. The result is true in every case, since the loop is not one that gets
// abandoned.
bool PaintAtis(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    painter.setPen(frame.LayerPen(frame.pens.red));
    const bool labelled = frame.fullSymbols && (frame.options.id || frame.options.freq);
    LineBatch marks(painter);
    // No abandoning here: there are few ATIS stations.
    ForEachShown(frame, frame.doc.atisIndex, 0, [&](const NavaidRecord& atis, WindowPoint at) {
        const int x = at.x, y = at.y;
        if (!frame.fullSymbols) {
            marks.Plus(x, y);
            return;
        }
        // The first corner is repeated to close the square. For a station at (100, 50) it runs
        // from (99, 49) to (102, 52).
        marks.Polyline(
            {{x - 1, y - 1}, {x + 2, y - 1}, {x + 2, y + 2}, {x - 1, y + 2}, {x - 1, y - 1}});
        if (!labelled) return;
        marks.Flush();
        const std::string text = AtisLabelText(frame.options, atis.frequency);
        const QSize size = frame.TextSize(text);
        // The station's own point is registered before the label is placed, so the placing can
        // take it into account.
        frame.labels.AddAnchor(x, y);
        // The wish is a box 10 pixels right of and below the station, and PlaceLabel decides where
        // it really goes. The 4 extra pixels of width leave 2 free on either side of the text: for
        // a text 40 wide at x = 100 the box spans 110 to 154 and the text starts at 112.
        const LabelRect placed = frame.labels.PlaceLabel(
            x, y, {x + 10, y + 10, x + 10 + size.width() + 4, y + 10 + size.height()},
            LabelMode::Around);
        DrawBox(painter, placed.left, placed.top, placed.right, placed.bottom);
        frame.Text(placed.left + 2, placed.top, text, Qt::black);
    });
    // Marks added since the last label are still waiting here, and without labels that is all of
    // them. They must go out before the pen turns black.
    marks.Flush();
    painter.setPen(frame.pens.black);
    return true;
}

bool PaintWaypoints(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    painter.setPen(frame.LayerPen(frame.pens.amber));
    const QColor textColour = frame.LayerColour(kLightGrey);
    const bool labelled = frame.fullSymbols && frame.options.id;
    LineBatch marks(painter);
    // When the loop is abandoned this is false, but the marks gathered so far are still drawn and
    // the pen is still put back before returning.
    const bool completed =
        ForEachShown(frame, frame.doc.waypointIndex, kAbandonCheckEveryWaypoint,
                     [&](const NavaidRecord& waypoint, WindowPoint at) {
                         const int x = at.x, y = at.y;
                         if (!frame.fullSymbols) {
                             marks.Polyline({{x, y}, {x + 1, y + 1}, {x - 1, y + 1}, {x, y}});
                             return;
                         }
                         // Larger than the overview triangle and set around the point: at (100,
                         // 50) the apex is (100, 49) and the base runs from 98 to 102 at y = 52.
                         marks.Polyline({{x, y - 1}, {x + 2, y + 2}, {x - 2, y + 2}, {x, y - 1}});
                         if (!labelled) return;
                         marks.Flush();
                         const std::string text = FieldText(waypoint.name);
                         const QSize size = frame.TextSize(text);
                         frame.labels.AddAnchor(x, y);
                         const LabelRect placed = frame.labels.PlaceLabel(
                             x, y, {x + 5, y + 5, x + 5 + size.width() + 4, y + 5 + size.height()},
                             LabelMode::Around);
                         frame.Text(placed.left + 2, placed.top, text, textColour);
                     });
    marks.Flush();
    painter.setPen(frame.pens.black);
    return completed;
}

// Marker beacons keep their colours on a black printout.
bool PaintMarkers(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    painter.setBrush(ToQColor(kLightGrey));
    // The pen changes from one marker to the next, so the boxes are drawn at once and not gathered
    // in a batch.
    const bool completed =
        ForEachShown(frame, frame.doc.markerIndex, kAbandonCheckEvery,
                     [&](const NavaidRecord& marker, WindowPoint at) {
                         switch (marker.type) {
                         case NavaidType::InnerMarker: painter.setPen(frame.pens.amber); break;
                         case NavaidType::MiddleMarker: painter.setPen(frame.pens.green); break;
                         default: painter.setPen(frame.pens.red); break;
                         }
                         DrawBox(painter, at.x - 2, at.y - 2, at.x + 2, at.y + 2);
                     });
    // Both brush and pen were changed by this layer, and both are set back to white and black even
    // after an abandoned loop.
    painter.setBrush(Qt::white);
    painter.setPen(frame.pens.black);
    return completed;
}

// A plus inside a diamond, five pixels each way.
bool PaintGpsFixes(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    painter.setPen(frame.LayerPen(frame.pens.amber));
    LineBatch marks(painter);
    const bool completed = ForEachShown(
        frame, frame.doc.gpsFixIndex, kAbandonCheckEvery,
        [&](const NavaidRecord& fix, WindowPoint at) {
            const int x = at.x, y = at.y;
            marks.Line(x, y - 5, x, y + 5);
            marks.Line(x - 5, y, x + 5, y);
            marks.Polyline({{x - 5, y}, {x, y - 5}, {x + 5, y}, {x, y + 5}, {x - 5, y}});
            // The mark looks the same at every zoom level, and the name depends on the id option
            // alone. It is written at a fixed place, one pixel below the diamond's lowest point,
            // without asking for a free spot, so names of close fixes can overlap.
            if (!frame.options.id) return;
            marks.Flush();
            frame.Text(x - 5, y + 6, "GPS fix " + FieldText(fix.ident), Qt::black);
        });
    marks.Flush();
    painter.setPen(frame.pens.black);
    return completed;
}

} // namespace kiv
