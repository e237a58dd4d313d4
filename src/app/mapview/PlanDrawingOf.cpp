/*
 * Fills a drawing's plan data from the flight plan, reading the legs only while a plan window
 * exists.
 */
#include "app/mapview/PlanDrawingOf.h"

#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"

namespace kiv {

PlanDrawing PlanDrawingOf(const FlightPlan& plan) {
    PlanDrawing drawing;
    drawing.route = plan.planRoute;
    drawing.windowOpen = plan.planWindow != nullptr;
    if (drawing.windowOpen) drawing.legs = plan.planWindow->legs;
    return drawing;
}

} // namespace kiv
