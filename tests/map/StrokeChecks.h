#pragma once
// Looking at what a map layer hands its painter.

#include "map/MapStrokes.h"

#include <ostream>
#include <vector>

namespace kiv {

inline void PrintTo(const ScreenPoint& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace test {

using Points = std::vector<ScreenPoint>;

// The points of every polyline, in order.
inline std::vector<Points> Lines(const MapStrokes& strokes) {
    std::vector<Points> lines;
    for (const MapPolyline& line : strokes.polylines) lines.push_back(line.points);
    return lines;
}

} // namespace test
} // namespace kiv
