#pragma once
// What the map needs of the flight plan: the route (record indices, for
// Plan Data Only) and, while the flight plan window is open, the rows of its
// leg table. The plan fills it; the map only reads it.

#include <cstdint>
#include <vector>

namespace kiv {

// The kind of a pseudo row; a waypoint row's kind is its record index (>= 0).
inline constexpr int32_t kTopOfClimbRow = -1;
inline constexpr int32_t kBeginDescentRow = -2;
inline constexpr int32_t kTopOfClimbAndDescentRow = -3;

struct PlanRow {
    int32_t kind = 0;
    double lat = 0;
    double lon = 0;
    double legDistance = 0; // nautical miles, of the leg that ends at this row
    double heading = 0;     // degrees, to fly on that leg
};

struct PlanDrawing {
    std::vector<int32_t> route; // planRoute, in flight order
    bool windowOpen = false;    // the leg table is drawn only while its window is open
    std::vector<PlanRow> legs;  // the leg table, row by row
};

} // namespace kiv
