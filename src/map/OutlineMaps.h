#pragma once
// The simple outline maps as the view shows them: the document's
// outlinePoints (pairs of file units, latitude first, (0, 0) between
// polylines) thinned at the three lowest zoom levels (the first point of
// each polyline and then every fifth, fourth or third) and projected through
// the view, as thin light grey polylines. The flat world leaves out the lines
// between points outside the view and, at zoom level 1, the jumps across the
// date line; the globe view leaves out the lines on its far side.

#include "map/MapStrokes.h"
#include "map/Viewport.h"

#include <cstdint>
#include <span>

namespace kiv {

// Shown while the document has loaded them and "showMaps" is on.
MapStrokes DrawOutlineMaps(std::span<const int32_t> outlinePoints, const Viewport& view);

} // namespace kiv
