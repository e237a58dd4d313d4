#pragma once
// The plan text of the program's version 1.x: a count, that many record
// indices (or -1 and a position for a GPS fix), and then the scenery list
// the indices refer to. Importing it loads that list as the database.

#include <string>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

// The name the embedded list is loaded under.
inline constexpr const char* kOpenedPlanListName = "OpenedPlan";

// Loads the embedded list, then makes the route of the entries: indices as
// they are, GPS fixes created anew. A file whose count or entries cannot be
// read changes nothing; indices the loaded database lacks are left out with
// a message. The open plan window (plan.planWindow) is refreshed.
bool ImportKivOnePlan(CKivDoc& doc, FlightPlan& plan, PlanTable& table, const std::string& path);

} // namespace kiv
