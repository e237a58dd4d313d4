/*
 * Turns the leg table into a FlightGearRoute. CollectFsPlanEnds does the checking and reporting
 * and supplies the rows; the first and last become the airports, with a runway where the plan
 * names one, and the rows between become waypoints.
 */
#include "plan/formats/FlightGearRoute.h"

#include "database/KivDoc.h"
#include "plan/PlanTable.h"
#include "plan/formats/FsPlanEnds.h"

#include <cmath>

namespace kiv {

namespace {

// The runway the plan starts or ends on, when the row is one.
std::string RunwayOf(const CKivDoc& doc, const FsExportRow& row) {
    // Uses the leg's own record, because row.record at an end has already been changed from the
    // runway to its airport.
    const NavaidRecord* runway = doc.RecordAt(row.leg->kind);
    if (runway == nullptr || runway->type != NavaidType::Runway) return {};
    return WithoutTrailingBlanks(RecordText(runway->ident));
}

std::string IdentOf(const NavaidRecord& record) {
    std::string ident = WithoutTrailingBlanks(RecordText(record.ident));
    // A blank ident falls back to the record's name, then to "WPT", so a waypoint's ident is not
    // left empty.
    if (ident.empty()) ident = WithoutTrailingBlanks(RecordText(record.name));
    return ident.empty() ? "WPT" : ident;
}

} // namespace

std::optional<FlightGearRoute> CollectFlightGearRoute(CKivDoc& doc, const PlanTable& table,
                                                      Notifier& notifier) {
    const auto ends = CollectFsPlanEnds(doc, table, WithoutTrailingBlanks, notifier);
    if (!ends) return std::nullopt;
    FlightGearRoute route;
    route.departure = ends->departureIcao;
    route.destination = ends->destinationIcao;
    route.departureRunway = RunwayOf(doc, ends->departure());
    route.destinationRunway = RunwayOf(doc, ends->destination());
    // CollectFsPlanEnds guarantees two rows or more; with exactly two, the loop adds no waypoint.
    for (size_t i = 1; i + 1 < ends->rows.size(); ++i) {
        const FsExportRow& row = ends->rows[i];
        const NavaidRecord& record = *doc.RecordAt(row.record);
        FlightGearWaypoint waypoint;
        waypoint.ident = IdentOf(record);
        waypoint.type = record.type == NavaidType::Vor || record.type == NavaidType::Ndb
                            ? FlightGearWaypointType::Navaid
                            : FlightGearWaypointType::Basic;
        waypoint.latitude = row.latitude;
        waypoint.longitude = row.longitude;
        // Zero, negative and non-finite altitudes leave the field unset; 3499.6 becomes 3500.
        if (std::isfinite(row.leg->altitude) && row.leg->altitude > 0)
            waypoint.altitudeFeet = std::round(row.leg->altitude);
        route.waypoints.push_back(std::move(waypoint));
    }
    return route;
}

} // namespace kiv
