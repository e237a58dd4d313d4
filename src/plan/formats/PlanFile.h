#pragma once
// The program's own plan file (.pln): signature 10020, the number of
// waypoints, and per waypoint its 197-byte record and the 256-byte name of
// the file its navaid came from. Only waypoint rows are kept; TOC and BOD
// rows are computed again when the plan is opened.

#include <cstdint>
#include <string>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

inline constexpr int32_t kPlanFileSignature = 10020;
inline constexpr size_t kPlanFileEntrySize = 453;

// The name the Save dialog proposes: the plan's file name; for a new plan
// whose ends are both airports with ICAO codes "KSEA-KPDX"; else empty.
std::string ProposedPlanFileName(CKivDoc& doc, const PlanTable& table);

// Writes the table's waypoint rows. "Could not open %s" and false when the
// file cannot be written. The plan's file name stays as it is.
bool SavePlanFile(CKivDoc& doc, const PlanTable& table, const std::string& path);

// Replaces the route by the plan in `path`, finding each waypoint in the
// database or recreating it, and refreshes the table. The winds stay. A file
// that is not a plan, or whose count cannot be read, changes nothing; one
// cut short gives the waypoints it holds, with a message.
bool OpenPlanFile(CKivDoc& doc, FlightPlan& plan, PlanTable& table, const std::string& path);

} // namespace kiv
