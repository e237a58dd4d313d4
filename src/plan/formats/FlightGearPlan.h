#pragma once
// FlightGear's route-manager flight plan (.fgfp, .xml): the PropertyList
// document the route manager saves and loads, version 2: the departure and
// destination airports with their runways, and the route's waypoints with
// ident, type, position and the altitude to cross them at.

#include "plan/formats/FlightGearRoute.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

class CKivDoc;
class FlightPlan;
class Notifier;
class PlanTable;

// The document, "\n" line ends, texts escaped and in UTF-8.
std::string FlightGearPlanText(const FlightGearRoute& route);

// The route the document holds, or nothing after telling the user why:
// XML that does not parse, a root that is not a PropertyList, a route
// waypoint without a valid position. `path` names the file in messages.
// Each wp is counted as it is read: reading stops at the plan's limit
// (kMaxRouteEntries), and `cut` (when given) is set when more followed.
std::optional<FlightGearRoute> ReadFlightGearPlan(std::string_view text, const std::string& path,
                                                  Notifier& notifier, bool* cut = nullptr);

// The plan's waypoint rows as a route-manager plan; false after telling
// the user why (as CollectFlightGearRoute, or the file cannot be written).
bool ExportFlightGearPlan(CKivDoc& doc, const PlanTable& table, const std::string& path);

// Replaces the route by the file's: the end airports found in the database
// by ICAO code (the runway when the file names one the database has), each
// waypoint the record of its ident within 10 km or a new one. An airport the
// database lacks is left out, with a message. A file that cannot be read
// changes nothing and gives false.
bool ImportFlightGearPlan(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                          const std::string& path);

} // namespace kiv
