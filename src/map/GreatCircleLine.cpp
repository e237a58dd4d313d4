#include "map/GreatCircleLine.h"

#include "map/GreatCircleMidpoint.h"
#include "map/SegmentCrossesRect.h"

#include <cmath>
#include <cstdint>

namespace kiv {

namespace {

// Pieces whose squared length in pixels is below magnification times this are short.
constexpr int64_t kShortPieceSquared = 6400;
// Deeper than this the halving gives up (about a millionth of the line).
constexpr int kMaxDepth = 20;
// Degrees of longitude: in the flat world a line this long runs round the
// back of the map and is not halved.
constexpr double kAroundTheWorld = 359.9;

} // namespace

bool TraceGreatCircle(const Viewport& view, double lon1, double lat1, double lon2, double lat2,
                      const LineSink& drawLine, int depth) {
    if (lon1 == lon2 && lat1 == lat2) return false;
    const WindowPoint a = view.LatLonToWindow(lon1, lat1);
    const WindowPoint b = view.LatLonToWindow(lon2, lat2);
    const int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
    if (static_cast<int64_t>(view.magnification) * kShortPieceSquared > dx * dx + dy * dy) {
        if (a.visible && b.visible) {
            drawLine(a.x, a.y, b.x, b.y);
            return true;
        }
        if (view.flatWorld) {
            if (!SegmentCrossesRect(a.x, a.y, b.x, b.y, 0, 0, view.drawWidth, view.drawHeight))
                return false;
            drawLine(a.x, a.y, b.x, b.y);
            return true;
        }
        if (view.magnification < 2 || (!a.visible && !b.visible)) return false;
        drawLine(a.x, a.y, b.x, b.y);
        return true;
    }
    if ((view.flatWorld && std::fabs(lon1 - lon2) > kAroundTheWorld) || depth > kMaxDepth)
        return false;
    const GeoPoint m = GreatCircleMidpoint(lat1, lon1, lat2, lon2);
    const bool first = TraceGreatCircle(view, lon1, lat1, m.lon, m.lat, drawLine, depth + 1);
    const bool second = TraceGreatCircle(view, m.lon, m.lat, lon2, lat2, drawLine, depth + 1);
    return first && second;
}

} // namespace kiv
