#pragma once
// Positions on the unit sphere as the map's projections use them: X toward
// latitude 0 longitude 90, Y toward the north pole, Z toward latitude 0
// longitude 0.

namespace kiv {

struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

struct SphereVector {
    double x = 0;
    double y = 0;
    double z = 0;
};

// X = cos φ · sin λ, Y = sin φ, Z = cos φ · cos λ.
SphereVector UnitVector(double lat, double lon);

// The position a vector of any non-zero length points at: λ = atan2(X, Z),
// φ = 90 − acos(Y / length), both in degrees; λ is within ±180.
GeoPoint PositionOf(const SphereVector& v);

} // namespace kiv
