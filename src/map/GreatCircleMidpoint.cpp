#include "map/GreatCircleMidpoint.h"

#include "map/ViewportConstants.h"

#include <cmath>

namespace kiv {

namespace {

SphereVector Cross(const SphereVector& a, const SphereVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const SphereVector& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A point 90 degrees from p: on the equator when p is away from the poles,
// else on the meridians ±90.
SphereVector Perpendicular(const SphereVector& p) {
    const SphereVector withAxis = Cross(p, {0, 1, 0});
    if (Length(withAxis) > 0.5) return withAxis;
    return Cross(p, {0, 0, 1});
}

} // namespace

GeoPoint GreatCircleMidpoint(double lat1, double lon1, double lat2, double lon2) {
    const SphereVector a = UnitVector(lat1, lon1);
    const SphereVector b = UnitVector(lat2, lon2);
    const SphereVector half{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    if (!(Length(half) >= kAntipodalHalfSum)) return PositionOf(Perpendicular(a));
    return PositionOf(half);
}

} // namespace kiv
