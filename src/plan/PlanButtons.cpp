#include "plan/PlanButtons.h"

#include "plan/EndAirport.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"

#include <algorithm>

namespace kiv {

namespace {

// The DP/STAR button: a DP to choose at a selected departure airport that
// has some, a STAR at a selected destination, or, with one airport end, a
// plan that is not wholly a procedure yet to be saved as one.
bool DpStarApplies(const CKivDoc& doc, const PlanTable& table, int s) {
    if (table.legs.empty()) return false;
    const int last = table.RowCount() - 1;
    const PlanLeg& first = table.legs.front();
    const PlanLeg& final = table.legs.back();
    const bool firstIsAirport = IsAirportRow(doc, first);
    const bool lastIsAirport = IsAirportRow(doc, final);
    if (firstIsAirport && s == 0 && first.procedureAirport != kNoProcedureAirport) return true;
    if (lastIsAirport && s == last && final.procedureAirport != kNoProcedureAirport) return true;
    if (firstIsAirport == lastIsAirport) return false;
    return std::any_of(table.legs.begin(), table.legs.end(), [](const PlanLeg& leg) {
        return leg.procedureAirport == kNoProcedureAirport;
    });
}

} // namespace

PlanButtons UpdatePlanButtons(const CKivDoc& doc, const FlightPlan& plan, const PlanTable& table,
                              int selectedRow, bool simConnected) {
    PlanButtons buttons;
    const int rows = table.RowCount();
    int s = selectedRow >= 0 && selectedRow < rows ? selectedRow : -1;
    buttons.flyTo = simConnected && s != -1;
    // The rest never act on a TOC or BOD row.
    if (s != -1 && IsPseudoRow(table.legs[static_cast<size_t>(s)])) s = -1;
    const size_t entries = plan.planRoute.size();
    buttons.clearAll = rows > 0;
    buttons.deleteRow = s != -1;
    buttons.up = s >= 1;
    buttons.down = s >= 0 && s != rows - 1;
    buttons.autoRoute = entries >= 2 && s != 0;
    buttons.wind = entries >= 1;
    buttons.dpStar = DpStarApplies(doc, table, s);
    return buttons;
}

} // namespace kiv
