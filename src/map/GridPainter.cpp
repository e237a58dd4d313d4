// The flat world's grid of parallels and meridians with their labels, light
// grey (black in black printing). The globe view has no grid.

#include "map/GridLines.h"
#include "map/MapPainters.h"
#include "map/MapStyle.h"

#include <algorithm>

namespace kiv {

// Asks GridLines for the values inside the view's box, then for each one projects both ends of the
// line, writes the label beside its west or north end and draws the line cut to the surface.
bool PaintGrid(const FrameContext& frame) {
    const Viewport& view = frame.view;
    if (!view.flatWorld) return true;
    QPainter& painter = frame.painter;
    const QPen pen = frame.LayerPen(frame.pens.lightGrey);
    const QColor textColour = frame.LayerColour(kLightGrey);
    painter.setPen(pen);
    const double spacing = GridSpacing(view.zoomLevel);
    for (const double lat : GridValues(view.viewSouth, view.viewNorth, spacing, 90)) {
        const WindowPoint west = view.LatLonToWindow(-180, lat);
        // A parallel on or beyond the top or bottom edge is dropped along with its label.
        if (west.y <= 0 || west.y >= view.drawHeight) continue;
        // The lower bound of 1 keeps the label in sight when the world's west edge lies left of
        // the window: a west.x of -300 puts it at 1.
        frame.Text(std::max(west.x + 1, 1), std::max(west.y + 1, 1), GridLabel(lat, spacing),
                   textColour);
        const WindowPoint east = view.LatLonToWindow(180, lat);
        DrawLine(painter, std::max(west.x, 0), west.y, std::min(east.x, view.drawWidth), east.y);
    }
    // GridValues leaves out its ends, so no meridian is drawn at ±180, nor a parallel at the poles
    // above.
    for (const double lon : GridValues(view.viewWest, view.viewEast, spacing, 180)) {
        const WindowPoint north = view.LatLonToWindow(lon, 90);
        if (north.x <= 0 || north.x >= view.drawWidth) continue;
        frame.Text(north.x + 1, std::max(north.y + 1, 1), GridLabel(lon, spacing), textColour);
        const WindowPoint south = view.LatLonToWindow(lon, -90);
        DrawLine(painter, north.x, std::max(north.y, 0), south.x,
                 std::min(south.y, view.drawHeight));
    }
    // The painter belongs to the frame, so the grid's pen is not left set on it.
    painter.setPen(frame.pens.black);
    return true;
}

} // namespace kiv
