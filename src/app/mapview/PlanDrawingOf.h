#pragma once
// What a drawing of the map takes from the flight plan, on the screen and
// on a printed page alike.

#include "map/PlanDrawing.h"

namespace kiv {

class FlightPlan;

// The route, and the open plan window's leg table as it stands.
PlanDrawing PlanDrawingOf(const FlightPlan& plan);

} // namespace kiv
