#pragma once
// A Flight Simulator 2000, 2002 or 2004 plan file (.pln) as the plan's route.

#include "plan/AlternateAirport.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kiv {

class CKivDoc;
class FlightPlan;
class Notifier;

// What the file gives the plan window besides the route.
struct FsPlanDetails {
    std::optional<int32_t> cruiseAltitude; // feet, for the aircraft profile
    AlternateAirport alternate;            // empty when the file names none
};

// Replaces the route by the file's waypoints: each the nearest record of its
// type within 1000 m, or a new record (source file "unknown") when there is
// none, up to the route's limit. The plan file name becomes `path`; the
// caller keeps it and the details. When the plan window is open its profile
// takes the cruise altitude and the window is refreshed. A file that cannot
// be read whole leaves the database, the route and `details` as they were,
// after telling the user why, and gives false.
bool ImportFsPlan(CKivDoc& doc, FlightPlan& plan, const std::string& path, FsPlanDetails& details,
                  Notifier& notifier);

} // namespace kiv
