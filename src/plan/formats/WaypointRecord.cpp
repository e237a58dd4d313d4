/*
 * Packs a waypoint into the 197-byte record of the binary plan files, unpacks it again, and turns
 * unpacked waypoints back into a route. Importers read records, test them with IsUsableWaypoint
 * and pass the accepted ones to TakeStoredWaypoints. That finds or creates a navaid for each,
 * replaces the plan's route, and refreshes the table last. Waypoints and route entries correspond
 * by position, which the airways and winds rely on.
 */
#include "plan/formats/WaypointRecord.h"

#include "database/KivDoc.h"
#include "database/RecordTexts.h"
#include "geo/GeoConstants.h"
#include "geo/Truncate.h"
#include "plan/FlightPlan.h"
#include "plan/PlanLeg.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"
#include "plan/WindEntry.h"
#include "plan/formats/PlanFormatTexts.h"

#include <cmath>

namespace kiv {

namespace {

// The sizes tie in with the offsets below: the ident at 36 takes 6 bytes up to 42, the name 31 up
// to 73, and the reserved 12 run from 185 to the end at 197. Changing one moves everything after
// it.
constexpr size_t kIdentField = 6;
constexpr size_t kNameField = 31;
constexpr size_t kReservedBytes = 12;
// Stored waypoints are looked for this close to where they were.
constexpr int kSamePlaceMetres = 50;

// Offsets inside the record.
constexpr size_t kTypeAt = 0, kLatAt = 4, kLonAt = 12, kAltitudeAt = 20, kFrequencyAt = 28,
                 kIdentAt = 36, kNameAt = 42, kExtra1At = 73, kExtra2At = 81, kExtra3At = 89,
                 kWindSpeedAt = 97, kWindDirectionAt = 105, kReservedAt = 185;

// The airway name in the reserved bytes: the text before their first NUL,
// provided there is one and no control byte comes before it.
std::string StoredAirway(const ByteReader& record) {
    // A name of 11 characters is the longest that can be returned, since the twelfth byte must
    // then be the NUL. Anything that does not look like a name gives an empty airway rather than a
    // partial one.
    std::string airway;
    for (size_t i = 0; i < kReservedBytes; ++i) {
        const auto c = static_cast<unsigned char>(*record.u8(kReservedAt + i));
        if (c == 0) return airway;
        if (c < 0x20 || c == 0x7f) return {};
        airway.push_back(static_cast<char>(c));
    }
    return {};
}

// The winds the waypoints carry, onto the navaids of the route made of them.
void TakeWinds(CKivDoc& doc, FlightPlan& plan, std::span<const StoredWaypoint> waypoints) {
    // Entry k of the route came from waypoint k. The route may be the shorter of the two when the
    // plan's limit cut it off, hence both bounds.
    for (size_t k = 0; k < plan.planRoute.size() && k < waypoints.size(); ++k) {
        const StoredWaypoint& w = waypoints[k];
        const int32_t navaid = plan.planRoute[k];
        const NavaidRecord* record = doc.RecordAt(navaid);
        if (record == nullptr) continue;
        const std::optional<WindEntry> wind = WindFromTowardsMagnetic(
            w.windSpeed, w.windTowardsMagnetic, doc.MagneticVariation(record->lat, record->lon));
        if (!wind) continue;
        // Winds are kept per navaid, so a calm removes an entry left from before instead of
        // storing a zero. If a navaid occurs twice in the route, the later waypoint decides.
        if (wind->speed == 0)
            plan.planWinds.erase(navaid);
        else
            plan.planWinds[navaid] = *wind;
    }
}

} // namespace

void WriteWaypointRecord(ByteWriter& out, int32_t type, const NavaidRecord& record,
                         const PlanLeg& row, std::string_view airway) {
    // The layout follows from the order of these writes alone; the offsets above serve the reader.
    // The two must be changed together.
    out.i32(type);
    out.f64(row.latitude);
    out.f64(row.longitude);
    out.f64(row.altitude);
    out.f64(record.frequency);
    out.fixedText(RecordIdent(record), kIdentField);
    out.fixedText(RecordName(record), kNameField);
    out.f64(record.extra1);
    out.f64(record.extra2);
    out.f64(record.extra3);
    // Eleven values of 8 bytes fill 97 to 185. The reader takes back the first two, the wind, and
    // ignores the rest.
    for (double value :
         {row.windSpeed, row.windDirection, row.course, row.legDistance, row.totalDistance,
          row.legTime, row.totalTime, row.legFuel, row.totalFuel, row.heading, row.groundSpeed})
        out.f64(value);
    out.fixedText(airway, kReservedBytes);
}

std::optional<StoredWaypoint> ReadWaypointRecord(const ByteReader& bytes, size_t at) {
    // The one length check: past it the whole record is present, so the fixed offsets below can be
    // dereferenced without tests.
    const std::optional<ByteReader> record = bytes.sub(at, kWaypointRecordSize);
    if (!record) return std::nullopt;
    StoredWaypoint waypoint;
    waypoint.type = *record->i32(kTypeAt);
    waypoint.lat = *record->f64(kLatAt);
    waypoint.lon = *record->f64(kLonAt);
    waypoint.altitudeFeet = *record->f64(kAltitudeAt);
    waypoint.frequency = *record->f64(kFrequencyAt);
    waypoint.ident = record->text(kIdentAt, kIdentField);
    waypoint.name = record->text(kNameAt, kNameField);
    waypoint.extra1 = *record->f64(kExtra1At);
    waypoint.extra2 = *record->f64(kExtra2At);
    waypoint.extra3 = *record->f64(kExtra3At);
    waypoint.windSpeed = *record->f64(kWindSpeedAt);
    waypoint.windTowardsMagnetic = *record->f64(kWindDirectionAt);
    waypoint.airway = StoredAirway(*record);
    return waypoint;
}

bool IsUsableWaypoint(const StoredWaypoint& waypoint) {
    // The type range matters because FindOrRecreateWaypoints casts the number to NavaidType. The
    // position tests also turn away values that are not finite.
    return waypoint.type >= 1 && waypoint.type <= kNavaidTypeCount && std::isfinite(waypoint.lat) &&
           std::isfinite(waypoint.lon) && std::fabs(waypoint.lat) <= 90 &&
           std::fabs(waypoint.lon) <= 180;
}

std::vector<int32_t> FindOrRecreateWaypoints(CKivDoc& doc,
                                             std::span<const StoredWaypoint> waypoints) {
    std::vector<int32_t> route;
    const size_t recordsBefore = doc.records.size();
    for (const StoredWaypoint& w : waypoints) {
        // Tested before adding, so the message appears once and the route keeps the first
        // kMaxRouteEntries waypoints.
        if (route.size() >= kMaxRouteEntries) {
            doc.notifier().Message(kTooManyNavaidsText);
            break;
        }
        const auto type = static_cast<NavaidType>(w.type);
        int index = doc.FindByTypeNear(type, w.lat, w.lon, kSamePlaceMetres, false);
        if (index == kNoRecord) {
            // Stored altitudes are in feet and records in metres, truncated: 1000 ft is 304.8 m
            // and gives 304.
            doc.AddRecord(type, w.lat, w.lon, TruncateToInt(w.altitudeFeet * kMetresPerFoot),
                          w.frequency, w.ident, w.name, w.extra1, w.extra2, w.extra3, w.sourceFile);
            // The new record is the last one, so its index is the size less one.
            index = static_cast<int>(doc.records.size()) - 1;
        }
        route.push_back(index);
    }
    // Done once after the loop instead of per record, and skipped when every waypoint was found.
    if (doc.records.size() != recordsBefore) doc.RebuildTypeIndexes();
    return route;
}

void TakeStoredWaypoints(CKivDoc& doc, FlightPlan& plan, PlanTable& table, const std::string& path,
                         std::span<const StoredWaypoint> waypoints, size_t readable, size_t stored,
                         StoredWinds winds, StoredAirways airways) {
    // A warning, not a refusal: the waypoints that could be read still replace the route.
    if (readable < stored)
        doc.notifier().Message(WaypointsLeftOutText(path, static_cast<long long>(readable),
                                                    static_cast<long long>(stored)),
                               MessageIcon::Warning);
    std::vector<int32_t> route = FindOrRecreateWaypoints(doc, waypoints);
    std::vector<std::string> legAirways;
    // The route is never longer than the waypoints, so k stays in range for both. When airways are
    // not taken, the list passed on is empty.
    if (airways == StoredAirways::Taken)
        for (size_t k = 0; k < route.size(); ++k) legAirways.push_back(waypoints[k].airway);
    plan.ReplaceRoute(std::move(route), std::move(legAirways));
    // Has to follow ReplaceRoute, because TakeWinds reads the navaids from the plan's new route.
    if (winds == StoredWinds::Taken) TakeWinds(doc, plan, waypoints);
    plan.InvalidateMap(true);
    table.RefreshPlanList(doc, plan);
}

} // namespace kiv
