#pragma once
// The plan window's edits of the route: moving the selected waypoint up or
// down, deleting it, and clearing the plan. Each refreshes the table and
// leaves its selection where the user expects it; the caller repaints the map.
// TOC and BOD rows cannot be moved or deleted.

#include <functional>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

// Swaps the waypoint of `row` with the one before (`up`) or after it, across
// any TOC or BOD row between them, and selects it in its new row. When
// Fly-To was steering to it, `flyToLine` is told its new plan line
// (row + 1). The row it now has, or -1 when nothing moved.
int MovePlanRow(CKivDoc& doc, FlightPlan& plan, PlanTable& table, int row, bool up,
                const std::function<void(int line)>& flyToLine);

// Removes the waypoint of `row` and the wind of its navaid; Fly-To stops
// when it was steering there. No row is selected afterwards. False when
// the row is no waypoint row.
bool DeletePlanRow(CKivDoc& doc, FlightPlan& plan, PlanTable& table, int row);

// Clear all, and New: Fly-To stops, the route and every wind go.
void ClearPlan(CKivDoc& doc, FlightPlan& plan, PlanTable& table);

} // namespace kiv
