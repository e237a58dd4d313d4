#pragma once
// The point halfway along the great circle between two positions, which the
// map uses to draw great-circle lines by halving them.

#include "map/SphereVector.h"

namespace kiv {

// Two exactly (or within about a centimetre) antipodal positions are joined
// by every great circle through them; the midpoint is then a point 90 degrees
// from the first, so that halving such a line still ends in short pieces.
GeoPoint GreatCircleMidpoint(double lat1, double lon1, double lat2, double lon2);

} // namespace kiv
