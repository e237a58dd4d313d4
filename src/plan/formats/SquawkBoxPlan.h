#pragma once
// The SquawkBox plan (.sbp): a header of departure, destination and cruise
// speed, then a line per waypoint with its kind, name, position and the
// speed, altitude and course changes along the way. Fields end with ":".

#include <string>

namespace kiv {

class CKivDoc;
class PlanTable;

// The plan's text, with "\n" line ends.
std::string SquawkBoxContents(CKivDoc& doc, const PlanTable& table);
// Two rows at least and airports at both ends, else says so.
bool CheckSquawkBoxPlan(CKivDoc& doc, const PlanTable& table);
// Needs two rows at least and airports at both ends, else says so; false
// also when the file cannot be written.
bool ExportSquawkBox(CKivDoc& doc, const PlanTable& table, const std::string& path);

} // namespace kiv
