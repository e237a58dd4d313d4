#pragma once
// Builds simple outline map files (*.map): pairs of little-endian signed
// 32-bit values, latitude first, ±2^31 being ±90 (latitude) and ±180
// (longitude) degrees; the pair (0, 0) between polylines.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv::test {

struct OutlinePair {
    int32_t lat = 0;
    int32_t lon = 0;
};

// Degrees into file units, rounded to the nearest (±90 and ±180 stop one unit short).
OutlinePair OutlineAt(double lat, double lon);

// The polylines, each a list of (latitude, longitude) in degrees, with one
// (0, 0) pair between two of them.
std::vector<OutlinePair>
OutlinePolylines(const std::vector<std::vector<std::pair<double, double>>>& polylines);

std::string WriteOutlineMap(const std::vector<OutlinePair>& pairs);

} // namespace kiv::test
