#pragma once
// What every map layer promises its painter (map/MapStrokes.h), checked on
// what a layer drew from fuzzed bytes.

#include "map/MapStrokes.h"
#include "map/Viewport.h"

#include <vector>

namespace kiv::fuzz {

// Every polyline has two points at least, no two neighbours equal, and every
// point lies within kStrokeMargin pixels of a width x height surface.
void CheckStrokes(const MapStrokes& strokes, int width, int height);

// The views a layer is drawn in: the whole flat world, a flat close-up over
// Seattle, and the globe turned to the date line.
std::vector<Viewport> CheckedViews();

} // namespace kiv::fuzz
