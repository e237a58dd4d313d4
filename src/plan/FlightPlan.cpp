/*
 * Edits the route as two parallel lists, record numbers and airway names, where the name at a
 * position belongs to the leg ending there and an empty name means a direct leg. Inserting,
 * removing and swapping first bring the lists to one length, then change both and clear the names
 * of legs that no longer hold. AddToPlan builds on this and keeps the plan window's rows and
 * selection in line with the route.
 */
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
        InsertRouteEntry(planRoute.size(), recordIndex);
        return true;
    }
    PlanTable& table = *planWindow;
    // The selection is checked against the rows and mapped to a route position next, so the rows
    // must match the route first.
    table.RefreshPlanList(doc, *this);
    size_t position = 0;
    if (!planRoute.empty()) {
        const int selected = table.selectedRow;
        const bool selectedShown = selected >= 0 && selected < table.RowCount();
        // A selected TOC or BOD row gives -1: the new entry goes first.
        const int after = selectedShown ? table.RowToRouteIndex(selected)
                                        : static_cast<int>(planRoute.size()) - 1;
        // With three entries and no valid selection, after is 2 and the new entry goes to position
        // 3, the end.
        position = static_cast<size_t>(after + 1);
    }
    InsertRouteEntry(position, recordIndex);
    // The new entry has no row until this refresh, so the position can be mapped to a row only
    // afterwards. The second refresh follows the changed selection.
    table.RefreshPlanList(doc, *this);
    table.selectedRow = table.RouteIndexToRow(static_cast<int>(position));
    table.RefreshPlanList(doc, *this);
    InvalidateMap(true);
    return true;
}

bool FlightPlan::InsertRouteEntry(size_t position, int32_t recordIndex) {
    if (RouteFull() || position > planRoute.size()) return false;
    KeepAirwaysInStep();
    const auto at = static_cast<std::ptrdiff_t>(position);
    planRoute.insert(planRoute.begin() + at, recordIndex);
    planAirways.insert(planAirways.begin() + at, std::string());
    // The new entry sits between two fixes of an airway at best, not on it.
    if (position + 1 < planAirways.size()) planAirways[position + 1].clear();
    return true;
}

// With airways "", V1, V1, removing position 1 leaves "", V1; with "", V1, V2 it leaves two empty
// names.
void FlightPlan::RemoveRouteEntry(size_t position) {
    if (position >= planRoute.size()) return;
    KeepAirwaysInStep();
    const int32_t removed = planRoute[position];
    // The leg into the entry and the leg out of it become one leg, which
    // still follows an airway both of them followed.
    if (position + 1 < planAirways.size() && planAirways[position + 1] != planAirways[position])
        planAirways[position + 1].clear();
    const auto at = static_cast<std::ptrdiff_t>(position);
    planRoute.erase(planRoute.begin() + at);
    planAirways.erase(planAirways.begin() + at);
    // Removing the first entry makes the next one the start, which has no leg leading into it.
    if (!planAirways.empty()) planAirways.front().clear();
    // A navaid has one wind for all its rows: it goes with the last of them.
    if (std::find(planRoute.begin(), planRoute.end(), removed) == planRoute.end())
        planWinds.erase(removed);
}

void FlightPlan::SwapRouteEntries(size_t a, size_t b) {
    if (a >= planRoute.size() || b >= planRoute.size() || a == b) return;
    KeepAirwaysInStep();
    std::swap(planRoute[a], planRoute[b]);
    // Each moved entry changes the leg into it and the leg out of it: swapping positions 1 and 3
    // of five entries clears legs 1 to 4.
    for (const size_t moved : {a, b})
        for (size_t leg = moved; leg <= moved + 1 && leg < planAirways.size(); ++leg)
            planAirways[leg].clear();
}

void FlightPlan::ReplaceRoute(std::vector<int32_t> route, std::vector<std::string> airways) {
    planRoute = std::move(route);
    planAirways = std::move(airways);
    planAirways.resize(planRoute.size());
    if (!planAirways.empty()) planAirways.front().clear();
}

void FlightPlan::ClearRoute() {
    planRoute.clear();
    planAirways.clear();
}

const std::string& FlightPlan::LegAirway(size_t position) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kDirect;
    if (position == 0 || position >= planRoute.size() || planAirways.size() != planRoute.size())
        return kDirect;
    return planAirways[position];
}

void FlightPlan::SetLegAirway(size_t position, std::string airway) {
    if (position == 0 || position >= planRoute.size()) return;
    KeepAirwaysInStep();
    planAirways[position] = std::move(airway);
}

void FlightPlan::KeepAirwaysInStep() {
    if (planAirways.size() == planRoute.size()) return;
    // With unequal lengths no name can be matched to its leg, so all become direct.
    planAirways.assign(planRoute.size(), std::string());
}

void FlightPlan::StopFlyTo() {
    if (!flyTo.active) return;
    // The state is reset before the callback, so the callback sees it stopped and a repeated call
    // returns early.
    flyTo.active = false;
    flyTo.waypointIndex = -1;
    if (views.flyToStopped) views.flyToStopped();
}

void FlightPlan::InvalidateMap(bool redraw) const {
    if (views.invalidateMap) views.invalidateMap(redraw);
}

} // namespace kiv
