#pragma once
// Which of the plan window's buttons apply to the plan as it stands and the
// row the user selected. The handlers check the same conditions again.

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

struct PlanButtons {
    bool flyTo = false;
    bool clearAll = false;
    bool deleteRow = false;
    bool up = false;
    bool down = false;
    bool autoRoute = false;
    bool wind = false;
    bool dpStar = false;
};

// `selectedRow` is -1 when no row is selected; `simConnected` whether the
// simulator is linked (Fly To needs it).
PlanButtons UpdatePlanButtons(const CKivDoc& doc, const FlightPlan& plan, const PlanTable& table,
                              int selectedRow, bool simConnected);

} // namespace kiv
