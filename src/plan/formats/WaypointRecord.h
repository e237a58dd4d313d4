#pragma once
// The 197-byte waypoint record that the program's own plan file and the
// Super Flight Planner plan share, and the way both bring stored waypoints
// back into the database: the record already there, or a new one.

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;
struct NavaidRecord;
struct PlanLeg;

inline constexpr size_t kWaypointRecordSize = 197;
// The program's own plan file keeps the airway of the leg that ends at a
// waypoint in the record's 12 reserved bytes (offset 185): its name,
// NUL-terminated, so at most this many bytes of it.
inline constexpr size_t kStoredAirwayLength = 11;

// A waypoint as a plan file keeps it, with the row's wind. The other leg
// values stored after it are for other readers and are not read back.
struct StoredWaypoint {
    int32_t type = 0;
    double lat = 0, lon = 0;
    double altitudeFeet = 0; // the leg table row's altitude
    double frequency = 0;
    std::string ident, name;
    double extra1 = 0, extra2 = 0, extra3 = 0;
    double windSpeed = 0;           // knots
    double windTowardsMagnetic = 0; // degrees, as the plan row keeps it
    std::string sourceFile;
    // The airway of the leg that ends here, from the reserved bytes; empty
    // when they hold none (all zero, as every other writer leaves them).
    std::string airway;
};

// Whether an import takes the winds the waypoints carry.
enum class StoredWinds { Ignored, Taken };
// Whether an import takes the airways the waypoints carry.
enum class StoredAirways { Ignored, Taken };

// Appends the record of a waypoint row: `type` as given, the record's
// frequency, texts and extras, the row's position, altitude and leg values,
// and in the reserved bytes `airway` (cut to kStoredAirwayLength; empty
// leaves them zero).
void WriteWaypointRecord(ByteWriter& out, int32_t type, const NavaidRecord& record,
                         const PlanLeg& row, std::string_view airway = {});
// The record at `at`, or nothing when the bytes end before it does. Reserved
// bytes without a NUL, or holding control bytes before it, give no airway.
std::optional<StoredWaypoint> ReadWaypointRecord(const ByteReader& bytes, size_t at);

// A navaid type code and a position on the earth: what a damaged file may
// lack and the database cannot take.
bool IsUsableWaypoint(const StoredWaypoint& waypoint);

// The route for the waypoints, in order: for each the first record of its
// type within 50 m, else a record added from it (the altitude as whole
// metres). At most the route's limit is taken; "Too many nav-aids in plan"
// says when some were left over. The type indexes are rebuilt when records
// were added.
std::vector<int32_t> FindOrRecreateWaypoints(CKivDoc& doc,
                                             std::span<const StoredWaypoint> waypoints);

// An import's last step: the route becomes the waypoints read, found or
// recreated, and the map and the table show it. When fewer waypoints could
// be read (`readable`) than the file at `path` holds (`stored`), the user is told.
// With StoredWinds::Taken each waypoint's navaid gets the wind it carries
// (none for a calm); a wind that no row can have leaves the navaid's wind
// as it was.
// With StoredAirways::Taken each leg follows the airway its end waypoint
// carries.
void TakeStoredWaypoints(CKivDoc& doc, FlightPlan& plan, PlanTable& table, const std::string& path,
                         std::span<const StoredWaypoint> waypoints, size_t readable, size_t stored,
                         StoredWinds winds = StoredWinds::Ignored,
                         StoredAirways airways = StoredAirways::Ignored);

} // namespace kiv
