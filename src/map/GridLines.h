#pragma once
// Where the flat world's grid lines go and what their labels say.

#include <string>
#include <vector>

namespace kiv {

// Degrees between grid lines: 30 at zoom levels 1 and 2, 10 at 3 and 4, 5 at
// 5, 2 at 6, 1 at 7, then halving with every level.
double GridSpacing(int zoomLevel);

// The lines between the box edges `low` and `high` (south and north, or west
// and east), from the multiple of `spacing` below `low` to the one above
// `high`, both within ±`limit`, ends left out.
std::vector<double> GridValues(double low, double high, double spacing, double limit);

// Whole degrees ("-30") while the spacing is at least a degree, else degrees,
// minutes and seconds ("0 15' 0\"", "-1 30' 0\"").
std::string GridLabel(double value, double spacing);

} // namespace kiv
