#pragma once
// The Super Flight Planner plan (binary .pln): signature 135040, the file's
// length, and the 197-byte record of every waypoint row.

#include <cstdint>
#include <string>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

inline constexpr int32_t kSfpSignature = 135040;

// The file's bytes: waypoint rows only, types above 10 written as GPS fixes.
std::string SuperFlightPlannerBytes(const CKivDoc& doc, const PlanTable& table);
// Two rows at least ("Need at least 2 items in plan to export"), then the file.
bool ExportSuperFlightPlanner(CKivDoc& doc, const PlanTable& table, const std::string& path);
// Replaces the route by the plan's waypoints of types below 11, found in the
// database or recreated. A file of another kind changes nothing.
bool ImportSuperFlightPlanner(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                              const std::string& path);

} // namespace kiv
