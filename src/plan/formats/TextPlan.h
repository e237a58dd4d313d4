#pragma once
// The plan as a printable text table: for every leg a "from" line and a "to"
// line between separators, each column as wide as its longest cell. When a
// leg follows an airway, a last column "Airway" names it on the leg's "from"
// line; a plan of direct legs has no such column.

#include <string>

namespace kiv {

class CKivDoc;
class PlanTable;

// The table's text, with "\n" line ends.
std::string TextPlanContents(CKivDoc& doc, const PlanTable& table);
// Writes it (CR LF); "Could not open %s" and false when that fails. The
// Radar Contact briefing uses it too.
bool WriteTextPlan(CKivDoc& doc, const PlanTable& table, const std::string& path);
// "Export to Text": two rows at least, then WriteTextPlan.
bool ExportTextPlan(CKivDoc& doc, const PlanTable& table, const std::string& path);

} // namespace kiv
