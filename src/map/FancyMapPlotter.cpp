/*
 * Projects points given in radians onto the surface, as a flat map or as a globe seen from
 * outside, and passes them to a polyline builder. The constructor fixes scale and centre for one
 * frame; Culls then rejects whole boxes before their points are projected. Points must come in
 * line order, because penUp_ carries over between calls: a gap or a finished outline sets it, and
 * the next plotted point then starts a new line.
 */
#include "map/FancyMapPlotter.h"

#include "geo/GeoConstants.h"
#include "map/FancyMapConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

// acos as the culling takes it: 0 for arguments of magnitude 1 or more, so
// such a box is never culled.
double CullAcos(double x) {
    // Rounding can push the dot product of two unit vectors just past 1, where std::acos would
    // return NaN.
    return std::fabs(x) >= 1 ? 0 : std::acos(x);
}

} // namespace

FancyMapPlotter::FancyMapPlotter(const FancyMapFrame& frame, PolylineBuilder& pen)
    : pen_(pen), flat_(frame.flatWorld), width_(frame.width), height_(frame.height),
      cx_(frame.width / 2), cy_(frame.height / 2), lat0_(frame.centerLat * kDegToRad),
      lon0_(frame.centerLon * kDegToRad), sinLat0_(std::sin(lat0_)), cosLat0_(std::cos(lat0_)) {
    const int magnification = std::max(frame.magnification, 1);
    if (flat_) {
        // Pixels per radian, such that the whole world fits at magnification 1: on 800 by 300 the
        // smaller of 300 and 400 is 300, and the map is 600 by 300 pixels.
        k_ = magnification / kFancyPi * std::min(height_, width_ / 2);
    } else {
        const int shorter = std::min(width_, height_);
        // The globe's radius in pixels, half the shorter side times the magnification.
        k_ = magnification / kFancyPi * shorter * kFancyHalfPi;
        if (shorter > 0) {
            const double reach = std::sqrt(static_cast<double>(width_) * width_ +
                                           static_cast<double>(height_) * height_) /
                                 (static_cast<double>(shorter) * magnification);
            // The angle from the view's centre to the surface's corner: half the diagonal over the
            // radius, with both halves cancelled. On 800 by 600 at magnification 4 it is asin(1000
            // / 2400), about 24.6 degrees. The limit of 1 covers corners that lie outside the
            // disc.
            cap_ = std::asin(std::min(1.0, reach));
        }
    }
}

// Gives a unit vector with u to the right, v up and depth towards the viewer. The view's centre
// becomes (0, 0, 1), and a negative depth is the far side.
FancyMapPlotter::Rotated FancyMapPlotter::Rotate(double lat, double lon) const {
    const double cosLat = std::cos(lat), sinLat = std::sin(lat);
    const double cosDLon = std::cos(lon - lon0_);
    return {std::sin(lon - lon0_) * cosLat, -sinLat0_ * cosDLon * cosLat + cosLat0_ * sinLat,
            cosLat0_ * cosDLon * cosLat + sinLat0_ * sinLat};
}

bool FancyMapPlotter::Culls(const FancyBox& box) const {
    // Without a positive scale nothing can be drawn, and the divisions below need one.
    if (k_ <= 0) return true;
    if (flat_) {
        // This is Plot's formula solved for the surface's edges; a box that only touches an edge
        // is kept.
        const double left = lon0_ - cx_ / k_, right = lon0_ + (width_ - cx_) / k_;
        const double bottom = lat0_ - (height_ - cy_) / k_, top = lat0_ + cy_ / k_;
        return box.maxLon < left || box.minLon > right || box.minLat > top || box.maxLat < bottom;
    }
    const Rotated a = Rotate(box.maxLat, box.maxLon);
    const Rotated b = Rotate(box.minLat, box.minLon);
    double mu = a.u + b.u, mv = a.v + b.v, md = a.depth + b.depth;
    const double length = std::sqrt(mu * mu + mv * mv + md * md);
    // Opposite corners have no mean direction to measure from.
    if (!(length > 1e-12)) return false;
    mu /= length;
    mv /= length;
    md /= length;
    const double r = CullAcos(mu * a.u + mv * a.v + md * a.depth);
    const double d = CullAcos(md);
    // r is the angle from the box's mean direction to its corner, d the one to the view's centre.
    // With d 0.8, r 0.1 and a cap of 0.43, the remaining 0.7 is beyond the cap and the box is
    // culled.
    return d - r > cap_;
}

void FancyMapPlotter::Point(double lat, double lon) {
    if (flat_) {
        const double x = lon - lon0_, y = lat - lat0_;
        // Going from longitude 179 to -179 is a difference of 358 degrees, more than half a turn,
        // so no line is drawn across the map.
        if (std::fabs(beforeY_ - y) > kFancyHalfPi || std::fabs(beforeX_ - x) > kFancyPi)
            penUp_ = true; // a jump across the map's edge
        beforeX_ = x;
        beforeY_ = y;
        Plot(x, y);
        return;
    }
    const Rotated at = Rotate(lat, lon);
    // The rim itself, depth 0, still counts as visible. A line stops at its last near point and
    // starts afresh where it returns.
    if (at.depth >= 0)
        Plot(at.u, at.v);
    else
        penUp_ = true; // the far side
}

void FancyMapPlotter::Plot(double x, double y) {
    const double wx = cx_ + k_ * x, wy = cy_ - k_ * y;
    if (penUp_) {
        pen_.MoveTo(wx, wy);
        penUp_ = false;
    } else {
        pen_.LineTo(wx, wy);
    }
}

void FancyMapPlotter::DrawWorldOutline() {
    if (flat_) {
        const double corners[5][2] = {{-kFancyPi - lon0_, -kFancyHalfPi - lat0_},
                                      {kFancyPi - lon0_, -kFancyHalfPi - lat0_},
                                      {kFancyPi - lon0_, kFancyHalfPi - lat0_},
                                      {-kFancyPi - lon0_, kFancyHalfPi - lat0_},
                                      {-kFancyPi - lon0_, -kFancyHalfPi - lat0_}};
        pen_.MoveTo(cx_ + k_ * corners[0][0], cy_ - k_ * corners[0][1]);
        for (int i = 1; i < 5; ++i) pen_.LineTo(cx_ + k_ * corners[i][0], cy_ - k_ * corners[i][1]);
    } else {
        // The last step, 3600, is 360 degrees and closes the ring.
        for (int i = 0; i < kGlobeRimPoints; ++i) {
            const double angle = i * kGlobeRimStepDegrees * kDegToRad;
            const double x = cx_ + k_ * std::cos(angle), y = cy_ - k_ * std::sin(angle);
            if (i == 0)
                pen_.MoveTo(x, y);
            else
                pen_.LineTo(x, y);
        }
    }
    // Otherwise the next point would be joined to the outline.
    penUp_ = true;
}

} // namespace kiv
