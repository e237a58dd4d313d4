#pragma once
// What the map needs of the flight plan: the route (record indices, for
// Plan Data Only) and, while the flight plan window is open, the rows of its
// leg table (of which it reads the kind, the position, the leg's distance and
// heading). The plan fills it; the map only reads it.

#include "plan/PlanLeg.h"

#include <cstdint>
#include <vector>

namespace kiv {

struct PlanDrawing {
    std::vector<int32_t> route; // planRoute, in flight order
    bool windowOpen = false;    // the leg table is drawn only while its window is open
    std::vector<PlanLeg> legs;  // the leg table, row by row
};

} // namespace kiv
