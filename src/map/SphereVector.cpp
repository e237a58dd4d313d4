#include "map/SphereVector.h"

#include "geo/GeoConstants.h"

#include <cmath>

namespace kiv {

SphereVector UnitVector(double lat, double lon) {
    const double phi = lat * kDegToRad;
    const double lambda = lon * kDegToRad;
    return {std::cos(phi) * std::sin(lambda), std::sin(phi), std::cos(phi) * std::cos(lambda)};
}

GeoPoint PositionOf(const SphereVector& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // |Y| never exceeds the rounded length (sqrt(y·y) gives |y| back exactly),
    // so the quotient stays within acos's domain.
    return {90 - std::acos(v.y / length) / kDegToRad, std::atan2(v.x, v.z) / kDegToRad};
}

} // namespace kiv
