#pragma once
// A plan loaded into the running FlightGear's route manager through its
// property server: the route manager's command property
// (/autopilot/route-manager/input) clears the route and appends each
// waypoint, the departure and destination properties set the ends, and the
// route is activated for the autopilot to fly. No file changes hands, so
// FlightGear may run on another machine, and FlightGear's rule that it
// reads and writes plans only in its own folders does not come into it.

#include "link/SimEndpoint.h"
#include "link/flightgear/PropertyConnection.h"
#include "plan/formats/FlightGearRoute.h"

namespace kiv {

class Notifier;

// Loads `route` over an open connection. VORs and NDBs go by ident and are
// moved to Kiv's position when FlightGear's navaid of that ident is
// elsewhere; every other waypoint goes by its position. True when the
// route manager then holds the whole route; else false after telling the
// user what went wrong.
bool SendPlanToFlightGear(const FlightGearRoute& route, PropertyConnection& connection,
                          Notifier& notifier);
// The same on a connection of its own to `endpoint`.
bool SendPlanToFlightGear(const FlightGearRoute& route, const SimEndpoint& endpoint,
                          Notifier& notifier);

} // namespace kiv
