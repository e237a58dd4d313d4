/*
 * Edits go through the route and never through the table's rows: a row becomes a route index, the
 * plan changes, and a refresh rebuilds the rows.
 */
#include "plan/PlanEditing.h"

#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"

namespace kiv {

int MovePlanRow(CKivDoc& doc, FlightPlan& plan, PlanTable& table, int row, bool up,
                const std::function<void(int line)>& flyToLine) {
    const int k = table.RowToRouteIndex(row);
    const int entries = static_cast<int>(plan.planRoute.size());
    if (entries < 2 || k < 0) return -1;
    const int other = up ? k - 1 : k + 1;
    if (other < 0 || other >= entries) return -1;
    const bool wasTarget = plan.FlyToRow() == row;
    plan.SwapRouteEntries(static_cast<size_t>(k), static_cast<size_t>(other));
    table.RefreshPlanList(doc, plan);
    // The refresh may have placed TOC or BOD rows elsewhere, so the new row can be counted only
    // now. The second refresh shows the rows with it selected.
    const int newRow = table.RouteIndexToRow(other);
    table.selectedRow = newRow;
    table.RefreshPlanList(doc, plan);
    // Fly-To keeps steering to the waypoint it was steering to, wherever
    // TOC or BOD rows put its new line.
    if (wasTarget && flyToLine) flyToLine(newRow + 1);
    return newRow;
}

bool DeletePlanRow(CKivDoc& doc, FlightPlan& plan, PlanTable& table, int row) {
    const int k = table.RowToRouteIndex(row);
    if (plan.planRoute.empty() || k < 0 || k >= static_cast<int>(plan.planRoute.size()))
        return false;
    // Compared before the entry goes, while `row` still counts in the table the caller saw.
    if (plan.FlyToRow() == row) plan.StopFlyTo();
    plan.RemoveRouteEntry(static_cast<size_t>(k));
    table.selectedRow = -1;
    table.RefreshPlanList(doc, plan);
    return true;
}

void ClearPlan(CKivDoc& doc, FlightPlan& plan, PlanTable& table) {
    plan.StopFlyTo();
    plan.ClearRoute();
    plan.planWinds.clear();
    table.RefreshPlanList(doc, plan);
}

} // namespace kiv
