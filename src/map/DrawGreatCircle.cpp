/*
 * Draws each piece that TraceGreatCircle yields as a straight line, optionally in a mode that a
 * second drawing undoes.
 */
#include "map/DrawGreatCircle.h"

#include "map/GreatCircleLine.h"
#include "map/MapFrame.h"

namespace kiv {

bool DrawGreatCircle(QPainter& painter, const Viewport& view, double lon1, double lat1, double lon2,
                     double lat2, bool reversible) {
    if (reversible) {
        // Saving here and restoring after the trace keep the pen and the mix from leaking into the
        // caller's later drawing.
        painter.save();
        QPen black(Qt::black, 1);
        black.setCapStyle(Qt::SquareCap);
        painter.setPen(black);
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    }
    const bool drawn =
        TraceGreatCircle(view, lon1, lat1, lon2, lat2, [&painter](int x1, int y1, int x2, int y2) {
            DrawLine(painter, x1, y1, x2, y2);
        });
    if (reversible) painter.restore();
    return drawn;
}

} // namespace kiv
