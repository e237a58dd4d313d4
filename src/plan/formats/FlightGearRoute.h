#pragma once
// The plan as FlightGear's route manager holds it: a departure and a
// destination airport by ICAO code (with a runway when the plan names one)
// and the waypoints flown between them, each by position. The flight plan
// file and the push to the running simulator are both made from it.

#include <optional>
#include <string>
#include <vector>

namespace kiv {

class CKivDoc;
class Notifier;
class PlanTable;

enum class FlightGearWaypointType {
    Navaid, // a VOR or an NDB: FlightGear finds it by ident near the position
    Basic,  // any other point: the position alone
};

struct FlightGearWaypoint {
    std::string ident;
    FlightGearWaypointType type = FlightGearWaypointType::Basic;
    double latitude = 0; // degrees, north and east positive
    double longitude = 0;
    std::optional<double> altitudeFeet; // to be crossed at
};

struct FlightGearRoute {
    std::string departure; // ICAO codes
    std::string departureRunway;
    std::string destination;
    std::string destinationRunway;
    std::vector<FlightGearWaypoint> waypoints; // between the two airports
};

// The table's waypoint rows: the ends must be airports (or runways) with
// ICAO codes, as for the simulator's plan; nothing after telling the user why.
std::optional<FlightGearRoute> CollectFlightGearRoute(CKivDoc& doc, const PlanTable& table,
                                                      Notifier& notifier);

} // namespace kiv
