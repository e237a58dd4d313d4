/*
 * Converts between positions on the earth and window pixels, and ground lengths into pixels. The
 * flat world interpolates linearly between the edges of the view box; the globe projects unit
 * vectors onto three axes built from the map center. Those axes are cached by ComputeRotation, and
 * the const conversions fall back to a local set when the center has moved since.
 */
#include "map/Viewport.h"

#include "geo/GeoConstants.h"
#include "map/TruncateSafely.h"
#include "map/ViewportConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

double Dot(const SphereVector& a, const SphereVector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Scales an offset from the window center whose larger part is beyond
// kMaxWindowOffset down to it, keeping its direction; one that is not a
// number goes far off to the top left. False when the offset was fine.
bool PullIn(double& dx, double& dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        dx = dy = -kMaxWindowOffset;
        return true;
    }
    const double larger = std::max(std::fabs(dx), std::fabs(dy));
    if (larger <= kMaxWindowOffset) return false;
    // Both parts shrink by the same factor: (2^30, 2^29) becomes (2^28, 2^27).
    dx = dx / larger * kMaxWindowOffset;
    dy = dy / larger * kMaxWindowOffset;
    return true;
}

} // namespace

// The rows are the unit vectors pointing east, north and straight up at the given center, so they
// are perpendicular to each other. At 0, 0 they are the X, Y and Z axes. The east row has no Y
// part, which WindowToLatLon relies on when it leaves that term out.
Viewport::Rotation Viewport::MakeRotation(double lat, double lon) {
    const double phi = lat * kDegToRad;
    const double lambda = lon * kDegToRad;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    Rotation r;
    r.h = {cosLambda, 0, -sinLambda};
    r.v = {-sinPhi * sinLambda, cosPhi, -sinPhi * cosLambda};
    r.d = {cosPhi * sinLambda, sinPhi, cosPhi * cosLambda};
    r.lat = lat;
    r.lon = lon;
    r.valid = true;
    return r;
}

void Viewport::ComputeRotation() {
    viewRotation = MakeRotation(centerLat, centerLon);
}

// The result may refer to `scratch`, which must therefore outlive its use. The comparison is
// exact: any change of the center rebuilds the axes.
const Viewport::Rotation& Viewport::CurrentRotation(Rotation& scratch) const {
    if (viewRotation.valid && viewRotation.lat == centerLat && viewRotation.lon == centerLon)
        return viewRotation;
    scratch = MakeRotation(centerLat, centerLon);
    return scratch;
}

WindowPoint Viewport::LatLonToWindow(double lon, double lat) const {
    const int halfWidth = drawWidth / 2;
    const int halfHeight = drawHeight / 2;
    WindowPoint p;
    if (flatWorld) {
        // With the whole world on 720 pixels, longitude 90 lands at 270 / 360 * 720 = 540.
        double px = (lon - viewWest) / (viewEast - viewWest) * drawWidth;
        double py = (viewNorth - lat) / (viewNorth - viewSouth) * drawHeight;
        double dx = px - halfWidth, dy = py - halfHeight;
        // Has to come before the casts, since converting a double beyond int's range is undefined.
        if (PullIn(dx, dy)) {
            px = halfWidth + dx;
            py = halfHeight + dy;
        }
        p.x = static_cast<int>(px);
        p.y = static_cast<int>(py);
        // Judged by the position against the box, edges included, not by the truncated pixels.
        p.visible = viewWest <= lon && lon <= viewEast && viewSouth <= lat && lat <= viewNorth;
        return p;
    }
    Rotation scratch;
    const Rotation& r = CurrentRotation(scratch);
    const SphereVector at = UnitVector(lat, lon);
    const double px = drawWidth * scaleX / 2 * Dot(r.h, at);
    const double py = drawHeight * scaleY / 2 * Dot(r.v, at);
    // A negative product with the axis toward the viewer means more than 90 degrees from the
    // center, on the far side. The offsets are tested before they are pulled in.
    p.visible = Dot(r.d, at) >= 0 && std::fabs(px) <= halfWidth && std::fabs(py) <= halfHeight;
    // Window y grows downward; truncating -py is the same as negating truncated py.
    double dx = px, dy = -py;
    PullIn(dx, dy);
    // Truncated before the half width is added, so rounding goes toward the center: with a half
    // width of 100, an offset of -0.7 gives 100, where truncating 99.3 would give 99.
    p.x = halfWidth + static_cast<int>(dx);
    p.y = halfHeight + static_cast<int>(dy);
    return p;
}

std::optional<GeoPoint> Viewport::WindowToLatLon(int x, int y) const {
    // Both branches divide by these sizes.
    if (drawWidth <= 0 || drawHeight <= 0) return std::nullopt;
    if (flatWorld) {
        return GeoPoint{viewNorth - y / static_cast<double>(drawHeight) * (viewNorth - viewSouth),
                        viewWest + x / static_cast<double>(drawWidth) * (viewEast - viewWest)};
    }
    Rotation scratch;
    const Rotation& r = CurrentRotation(scratch);
    // The window's middle is a whole pixel.
    const int middleX = drawWidth / 2;
    const int middleY = drawHeight / 2;
    const double u = (static_cast<double>(x) - middleX) / (drawWidth * scaleX / 2);
    const double v = (middleY - static_cast<double>(y)) / (drawHeight * scaleY / 2);
    // u and v are in globe radii, so a point outside the unit circle misses the globe. The negated
    // test also turns away a value that is not a number.
    if (!(u * u + v * v <= 1)) return std::nullopt;
    // The positive root picks the near side of the globe.
    const double w = std::sqrt(1 - u * u - v * v);
    // The rows of the rotation are its inverse's columns.
    GeoPoint at = PositionOf({u * r.h.x + v * r.v.x + w * r.d.x, v * r.v.y + w * r.d.y,
                              u * r.h.z + v * r.v.z + w * r.d.z});
    while (at.lon > 180) at.lon -= 360;
    while (at.lon < -180) at.lon += 360;
    return at;
}

// The flat world measures along the side that limits the map: the height once the window is at
// least twice as wide as high, otherwise the width. At 800 by 600 and magnification 2, 40007
// metres make 1.6 pixels, truncated to 1.
int Viewport::MetresToPixels(double metres) const {
    double pixels;
    if (!flatWorld)
        pixels = metres * std::min(drawWidth, drawHeight) /
                 (kEarthDiameterMetres * std::asin(1.0 / magnification));
    else if (drawWidth >= 2.0 * drawHeight)
        pixels = metres * drawHeight * magnification / kMapHalfWidthMetres;
    else
        pixels = metres * drawWidth * magnification / kMapWidthMetres;
    return TruncateSafely(pixels);
}

GeoPoint Viewport::BoxCenter() const {
    return {(viewNorth + viewSouth) / 2, (viewEast + viewWest) / 2};
}

} // namespace kiv
