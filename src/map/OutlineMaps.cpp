#include "map/OutlineMaps.h"

#include "database/OutlineMapFiles.h"
#include "map/MapLayerStyles.h"
#include "map/PolylineBuilder.h"

#include <cmath>
#include <limits>

namespace kiv {

namespace {

// About ±157.5 degrees of longitude: a step from beyond one to beyond the
// other crosses the date line.
constexpr int32_t kDateLineUnits = 0x70000000;

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

// A box edge in file units, rounded toward zero; `range` is 90 or 180 degrees.
// Edges at or beyond the map's own take in every value on that side.
int32_t EdgeUnits(double degrees, double range, bool lowEdge) {
    if (lowEdge && !(degrees >= -range)) return kLowest;
    if (!lowEdge && !(degrees < range)) return kHighest;
    const double units = std::trunc(degrees * kOutlineUnitsPerHalfRange / range);
    // A box panned wholly off the map's other side.
    if (units <= kLowest) return kLowest;
    if (units >= kHighest) return kHighest;
    return static_cast<int32_t>(units);
}

// Points drawn per polyline: with a step s above 1 the first point and then
// every (s + 1)-th; with step 1 every point.
int OutlineThinningStep(int zoomLevel) {
    if (zoomLevel <= 1) return 4;
    if (zoomLevel == 2) return 3;
    if (zoomLevel == 3) return 2;
    return 1;
}

class Thinning {
public:
    explicit Thinning(int step) : step_(step), counter_(step) {}
    void Restart() { counter_ = step_; }
    // True when the next point is drawn.
    bool Take() {
        if (step_ <= 1) return true;
        if (counter_ == step_) {
            --counter_;
            return true;
        }
        counter_ = counter_ == 0 ? step_ : counter_ - 1;
        return false;
    }

private:
    int step_;
    int counter_;
};

bool CrossesDateLine(int32_t before, int32_t now) {
    return (before > kDateLineUnits && now < -kDateLineUnits) ||
           (before < -kDateLineUnits && now > kDateLineUnits);
}

WindowPoint Project(const Viewport& view, int32_t lat, int32_t lon) {
    return view.LatLonToWindow(OutlineLongitude(lon), OutlineLatitude(lat));
}

void DrawFlat(std::span<const int32_t> points, const Viewport& view, PolylineBuilder& pen) {
    const int32_t west = EdgeUnits(view.viewWest, 180, true);
    const int32_t east = EdgeUnits(view.viewEast, 180, false);
    const int32_t south = EdgeUnits(view.viewSouth, 90, true);
    const int32_t north = EdgeUnits(view.viewNorth, 90, false);
    Thinning thinning(OutlineThinningStep(view.zoomLevel));
    bool startsPolyline = true;
    bool beforeOutside = false;
    bool jumped = false;
    int32_t beforeLon = 0;
    WindowPoint before;
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        const int32_t lat = points[i], lon = points[i + 1];
        if (lat == 0 && lon == 0) {
            startsPolyline = true;
            jumped = false;
            thinning.Restart();
            continue;
        }
        // Points on the equator are never thinned out and never count as outside.
        bool outside = false;
        if (lat != 0) {
            if (!thinning.Take()) continue;
            outside = lon < west || lon > east || lat < south || lat > north;
        }
        if (view.zoomLevel == 1 && !startsPolyline && CrossesDateLine(beforeLon, lon))
            jumped = true;
        const WindowPoint now = Project(view, lat, lon);
        if (startsPolyline) {
            pen.MoveTo(now.x, now.y);
        } else if (outside) {
            if (!beforeOutside) pen.LineTo(now.x, now.y);
        } else if (beforeOutside) {
            pen.MoveTo(before.x, before.y);
            pen.LineTo(now.x, now.y);
        } else if (jumped) {
            pen.MoveTo(now.x, now.y);
            jumped = false;
        } else {
            pen.LineTo(now.x, now.y);
        }
        startsPolyline = false;
        before = now;
        beforeOutside = outside;
        beforeLon = lon;
    }
}

void DrawGlobe(std::span<const int32_t> points, const Viewport& view, PolylineBuilder& pen) {
    Thinning thinning(OutlineThinningStep(view.zoomLevel));
    bool startsPolyline = true;
    bool beforeHidden = false;
    WindowPoint before;
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        const int32_t lat = points[i], lon = points[i + 1];
        if (lat == 0 && lon == 0) {
            startsPolyline = true;
            beforeHidden = false;
            thinning.Restart();
            continue;
        }
        if (!thinning.Take()) continue;
        const WindowPoint now = Project(view, lat, lon);
        const bool hidden = !now.visible;
        if (startsPolyline) {
            if (!hidden) pen.MoveTo(now.x, now.y);
            startsPolyline = false;
        } else if (!hidden && beforeHidden) {
            pen.MoveTo(before.x, before.y);
            pen.LineTo(now.x, now.y);
        } else if (!beforeHidden) {
            // Into view or, for a point that has just gone hidden, out of it.
            pen.LineTo(now.x, now.y);
        }
        before = now;
        beforeHidden = hidden;
    }
}

} // namespace

MapStrokes DrawOutlineMaps(std::span<const int32_t> outlinePoints, const Viewport& view) {
    PolylineBuilder pen(view.drawWidth, view.drawHeight, kOutlineMapPen);
    if (view.flatWorld)
        DrawFlat(outlinePoints, view, pen);
    else
        DrawGlobe(outlinePoints, view, pen);
    return pen.Take();
}

} // namespace kiv
