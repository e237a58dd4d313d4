/*
 * Converts between the plan table and the planner's binary file, an 8-byte header followed by
 * fixed-size waypoint records. Exporting gathers the records first and puts the header before
 * them. Importing checks the signature, reads the records one by one and hands the usable ones to
 * TakeStoredWaypoints, which rebuilds the route.
 */
#include "plan/formats/SuperFlightPlannerPlan.h"

#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/PlanFormatTexts.h"
#include "plan/formats/PlanOutput.h"
#include "plan/formats/WaypointRecord.h"

#include <vector>

namespace kiv {

namespace {

constexpr size_t kHeaderSize = 8;
// The planner knows navaid types up to ATIS.
constexpr int32_t kLastSfpType = 10;
constexpr const char* kUnknownSource = "unknown";

} // namespace

std::string SuperFlightPlannerBytes(const CKivDoc& doc, const PlanTable& table) {
    // Collected apart from the header, because the header holds the total length and rows without
    // a record are skipped. Three rows written give 8 + 3 * 197 = 599.
    ByteWriter records;
    int32_t written = 0;
    for (const PlanLeg& row : table.legs) {
        const NavaidRecord* found = doc.RecordAt(row.kind);
        if (found == nullptr) continue;
        const NavaidRecord& record = *found;
        const auto type = static_cast<int32_t>(record.type);
        WriteWaypointRecord(records, type > kLastSfpType ? int32_t{9} : type, record, row);
        ++written;
    }
    ByteWriter out;
    out.i32(kSfpSignature);
    out.i32(static_cast<int32_t>(kHeaderSize + kWaypointRecordSize * static_cast<size_t>(written)));
    out.raw(records.bytes());
    return out.take();
}

bool ExportSuperFlightPlanner(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    return CheckTwoRows(doc.notifier(), table) &&
           WritePlanBinary(doc.notifier(), path, SuperFlightPlannerBytes(doc, table));
}

bool ImportSuperFlightPlanner(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                              const std::string& path) {
    const std::optional<MappedFile> file = OpenPlanInput(doc.notifier(), path);
    if (!file) return false;
    const ByteReader bytes = file->reader();
    if (bytes.i32(0) != kSfpSignature) {
        doc.notifier().Message(NotSfpPlanText(path));
        return false;
    }
    // Done after the signature check, so a file of another kind leaves the alternate in place.
    ForgetAlternateAirport(table);

    // The length the header gives, held to what the file has.
    const int64_t claimed = bytes.i32(4).value_or(0);
    // A missing, zero or negative length counts as no waypoints.
    const size_t end = claimed > 0 ? static_cast<size_t>(claimed) : 0;
    // Rounded up, so a record cut short still counts as promised: a length of 599 gives 3 and 600
    // gives 4. The shortfall then shows as waypoints left out.
    const size_t promised =
        end > kHeaderSize ? (end - kHeaderSize + kWaypointRecordSize - 1) / kWaypointRecordSize : 0;
    std::vector<StoredWaypoint> waypoints;
    size_t read = 0;
    for (size_t i = 0; i < promised; ++i) {
        std::optional<StoredWaypoint> waypoint =
            ReadWaypointRecord(bytes, kHeaderSize + i * kWaypointRecordSize);
        if (!waypoint) break; // the file ends before the header says
        if (!IsUsableWaypoint(*waypoint)) continue;
        // Counted before the type is looked at, so waypoints of a type above the limit are dropped
        // without being reported as unreadable.
        ++read;
        if (waypoint->type > kLastSfpType) continue;
        // One past the plan's limit is kept, so that taking them says there were too many.
        if (waypoints.size() > kMaxRouteEntries) continue;
        waypoint->sourceFile = kUnknownSource;
        waypoints.push_back(std::move(*waypoint));
    }
    TakeStoredWaypoints(doc, plan, table, path, waypoints, read, promised);
    return true;
}

} // namespace kiv
