#include "plan/FlightPlan.h"

#include "database/KivDoc.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"

#include <algorithm>

namespace kiv {

bool FlightPlan::AddToPlan(CKivDoc& doc, int recordIndex) {
    if (RouteFull()) {
        doc.notifier().Message(kTooManyNavaidsText);
        return false;
    }
    if (planWindow == nullptr) {
        planRoute.push_back(recordIndex);
        return true;
    }
    PlanTable& table = *planWindow;
    table.RefreshPlanList(doc, *this);
    size_t position = 0;
    if (!planRoute.empty()) {
        const int selected = table.selectedRow;
        const bool selectedShown = selected >= 0 && selected < table.RowCount();
        // A selected TOC or BOD row gives -1: the new entry goes first.
        const int after = selectedShown ? table.RowToRouteIndex(selected)
                                        : static_cast<int>(planRoute.size()) - 1;
        position = static_cast<size_t>(after + 1);
    }
    InsertRouteEntry(position, recordIndex);
    table.RefreshPlanList(doc, *this);
    table.selectedRow = table.RouteIndexToRow(static_cast<int>(position));
    table.RefreshPlanList(doc, *this);
    InvalidateMap(true);
    return true;
}

bool FlightPlan::InsertRouteEntry(size_t position, int32_t recordIndex) {
    if (RouteFull() || position > planRoute.size()) return false;
    planRoute.insert(planRoute.begin() + static_cast<std::ptrdiff_t>(position), recordIndex);
    return true;
}

void FlightPlan::RemoveRouteEntry(size_t position) {
    if (position >= planRoute.size()) return;
    const int32_t removed = planRoute[position];
    planRoute.erase(planRoute.begin() + static_cast<std::ptrdiff_t>(position));
    // A navaid has one wind for all its rows: it goes with the last of them.
    if (std::find(planRoute.begin(), planRoute.end(), removed) == planRoute.end())
        planWinds.erase(removed);
}

void FlightPlan::StopFlyTo() {
    if (!flyTo.active) return;
    flyTo.active = false;
    flyTo.waypointIndex = -1;
    if (views.flyToStopped) views.flyToStopped();
}

void FlightPlan::InvalidateMap(bool redraw) const {
    if (views.invalidateMap) views.invalidateMap(redraw);
}

} // namespace kiv
