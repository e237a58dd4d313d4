#pragma once
// Great-circle lines on a map surface (see GreatCircleLine.h for which pieces
// are drawn). Used by the flight plan, the airway routes and the distance
// measuring of the map window.

#include "map/Viewport.h"

#include <QPainter>

namespace kiv {

// With the painter's pen; `reversible` draws with the black pen in the
// not-xor mix instead, so that drawing the same line again removes it. True
// when every piece was drawn.
bool DrawGreatCircle(QPainter& painter, const Viewport& view, double lon1, double lat1, double lon2,
                     double lat2, bool reversible = false);

} // namespace kiv
