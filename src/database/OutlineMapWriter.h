#pragma once
// Writes simple outline map files (*.map, OutlineMapFiles.h): pairs of
// little-endian signed 32-bit values, latitude first, with the pair (0, 0)
// between polylines.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

struct OutlinePair {
    int32_t lat = 0;
    int32_t lon = 0;
};

// Degrees into file units, rounded to the nearest (±90 and ±180 stop one unit short).
OutlinePair OutlineAt(double lat, double lon);

// The polylines, each a list of (latitude, longitude) in degrees, with one
// (0, 0) pair between two of them. A point that falls on (0, 0) itself is
// moved one unit east, so that it does not end its polyline.
std::vector<OutlinePair>
OutlinePolylines(const std::vector<std::vector<std::pair<double, double>>>& polylines);

std::string WriteOutlineMap(const std::vector<OutlinePair>& pairs);

} // namespace kiv
