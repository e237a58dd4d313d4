#pragma once
// DPs and STARs in the flight plan: what the "DP/STAR" button does, the
// choices of the Select dialog with the length of the plan each would give,
// splicing the chosen procedure in, and saving the plan as a new procedure.
// The table must show the current route (it is refreshed after every change).

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

enum class ProcedureAction {
    Nothing,
    SelectDp,   // choose a DP of the departure airport
    SelectStar, // choose a STAR of the destination airport
    SaveDp,     // save the plan as a DP of its departure airport
    SaveStar,   // or as a STAR of its destination
};

// What the button does with `selectedRow` (-1 none) selected.
ProcedureAction ChooseProcedureAction(const CKivDoc& doc, const PlanTable& table, int selectedRow);

// The Select dialog's contents for the departure's DPs or the destination's STARs.
struct ProcedureChoices {
    std::string title;
    std::string icao;
    int airport = -1; // record index
    // "%5.0lf nm\t" of the plan's length with that choice, then the name;
    // "None" first among equals. Sorted as the dialog's sorted list shows them.
    std::vector<std::string> items;
    int selected = 0; // the plan's current procedure, else "None"
};
// Empty items when the end is no airport with an ICAO code.
ProcedureChoices ListProcedureChoices(CKivDoc& doc, const FlightPlan& plan, const PlanTable& table,
                                      bool isStar);
// The name in an item: the text after its first tab.
std::string ChosenProcedureName(std::string_view item);

// Replaces the plan's DP (or STAR) by the airport's procedure `name`, or
// removes it for "None". Waypoints become the VOR (or other navaid) of their
// ident within 10 km, else new GPS fixes. Nothing when `name` is the
// procedure the plan already has.
void SpliceProcedure(CKivDoc& doc, FlightPlan& plan, PlanTable& table, std::string_view icao,
                     std::string_view name, bool isStar);

// The Create dialog's prompt and title.
const char* CreateProcedurePrompt(bool isStar);
const char* CreateProcedureTitle(std::string_view prompt);

// Saves the plan's waypoints after the departure (DP) or before the
// destination (STAR) as procedure `name` of that airport, in the store and
// in mydpstar.xml, and refreshes the table, which then recognises it. False
// (nothing saved) for an empty name or an airport without an ICAO code.
bool SavePlanAsProcedure(CKivDoc& doc, FlightPlan& plan, PlanTable& table, bool isStar,
                         std::string_view name);

} // namespace kiv
