#include "link/flightgear/SendPlanToFlightGear.h"

#include "geo/Geodesy.h"
#include "link/flightgear/FlightGearProperties.h"
#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"
#include "platform/Notifier.h"

#include <cmath>

namespace kiv {

namespace {

using namespace flightgear;

constexpr const char* kNotConnectedText = "Could not connect to FlightGear at %s:%u\n%s";
constexpr const char* kNoAnswerText = "FlightGear stopped answering while the plan was sent";
constexpr const char* kPartlyTakenText =
    "FlightGear's route manager holds %d waypoints, the plan has %d:\n"
    "check the departure and destination airports in FlightGear's Route Manager";
constexpr const char* kSentText = "Plan sent to FlightGear: %d waypoints, %s to %s";
// FlightGear's navaid of the ident is taken when it lies this near Kiv's.
constexpr double kSameNavaidMetres = 3700;

// The route manager's text for one waypoint: "IDENT@ALT" or "LON,LAT@ALT".
std::string Spec(const FlightGearWaypoint& waypoint, bool byIdent) {
    std::string spec = byIdent ? waypoint.ident
                               : FormatCLocale("%.6f,%.6f", waypoint.longitude, waypoint.latitude);
    if (waypoint.altitudeFeet) spec += FormatCLocale("@%.0f", *waypoint.altitudeFeet);
    return spec;
}

// An ident the route manager could take for something else is not used.
bool ByIdent(const FlightGearWaypoint& waypoint) {
    return waypoint.type == FlightGearWaypointType::Navaid && !waypoint.ident.empty() &&
           waypoint.ident.find_first_of(" ,@/\t") == std::string::npos;
}

std::string Wp(int index, const char* field) {
    return std::string(kRouteWaypoints) + "[" + std::to_string(index) + "]/" + field;
}

std::optional<int> Whole(const std::optional<std::string>& text) {
    const std::optional<double> value = ScanFiniteNumber(text.value_or("0"));
    return value && *value >= 0 && *value < 1e6 ? static_cast<int>(*value) : 0;
}

std::optional<int> Count(PropertyConnection& connection) {
    const auto values = connection.Get({kRouteCount});
    if (!values) return std::nullopt;
    return Whole((*values)[0]);
}

// Appends a navaid by its ident, and takes it out again for its position
// when FlightGear has no navaid of that ident near Kiv's. `count` is the
// route manager's count before, and after. False when FlightGear stopped
// answering.
bool AppendNavaid(const FlightGearWaypoint& waypoint, int& count, PropertyConnection& connection) {
    connection.Set(kRouteInput, Spec(waypoint, true));
    const auto values =
        connection.Get({kRouteCount, Wp(count, "latitude-deg"), Wp(count, "longitude-deg")});
    if (!values) return false;
    const bool added = Whole((*values)[0]) == count + 1;
    const auto lat = ScanFiniteNumber((*values)[1].value_or(""));
    const auto lon = ScanFiniteNumber((*values)[2].value_or(""));
    if (added && lat && lon &&
        GreatCircleMetres(*lat, *lon, waypoint.latitude, waypoint.longitude) <= kSameNavaidMetres) {
        ++count;
        return true;
    }
    if (added) connection.Set(kRouteInput, "@DELETE" + std::to_string(count));
    connection.Set(kRouteInput, Spec(waypoint, false));
    const std::optional<int> now = Count(connection);
    if (!now) return false;
    count = *now;
    return true;
}

} // namespace

bool SendPlanToFlightGear(const FlightGearRoute& route, PropertyConnection& connection,
                          Notifier& notifier) {
    // The waypoints go in while there is no destination: the route manager
    // appends after its last entry.
    connection.Set(kRouteInput, "@CLEAR");
    connection.Set(kRouteDestination, "");
    // Set again, the airport would keep the runway it had.
    connection.Set(kRouteDeparture, "");
    connection.Set(kRouteDeparture, route.departure);
    if (!route.departureRunway.empty())
        connection.Set(kRouteDepartureRunway, route.departureRunway);
    const std::optional<int> before = Count(connection);
    bool answered = before.has_value();
    int count = before.value_or(0);
    for (const FlightGearWaypoint& waypoint : route.waypoints) {
        if (!answered) break;
        if (ByIdent(waypoint)) {
            answered = AppendNavaid(waypoint, count, connection);
        } else {
            connection.Set(kRouteInput, Spec(waypoint, false));
            ++count;
        }
    }
    connection.Set(kRouteDestination, route.destination);
    if (!route.destinationRunway.empty())
        connection.Set(kRouteDestinationRunway, route.destinationRunway);
    const std::optional<int> after = answered ? Count(connection) : std::nullopt;
    const int wanted = static_cast<int>(route.waypoints.size()) + 2;
    if (!after) {
        notifier.Message(kNoAnswerText, MessageIcon::Error);
        return false;
    }
    if (*after != wanted) {
        notifier.Message(FormatCLocale(kPartlyTakenText, *after, wanted), MessageIcon::Warning);
        return false;
    }
    connection.Set(kRouteInput, "@ACTIVATE");
    if (!connection.Flush()) {
        notifier.Message(kNoAnswerText, MessageIcon::Error);
        return false;
    }
    notifier.Message(
        FormatCLocale(kSentText, wanted, route.departure.c_str(), route.destination.c_str()),
        MessageIcon::Information);
    return true;
}

bool SendPlanToFlightGear(const FlightGearRoute& route, const SimEndpoint& endpoint,
                          Notifier& notifier) {
    PropertyConnection connection;
    std::string error;
    if (!connection.Open(endpoint.host, endpoint.port, &error)) {
        notifier.Message(FormatCLocale(kNotConnectedText, endpoint.host.c_str(),
                                       static_cast<unsigned>(endpoint.port), error.c_str()),
                         MessageIcon::Error);
        return false;
    }
    const bool sent = SendPlanToFlightGear(route, connection, notifier);
    connection.Close();
    return sent;
}

} // namespace kiv
