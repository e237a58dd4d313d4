/*
 * Writes the plan table to the program's own binary plan file and reads it back, and proposes a
 * name for saving. The file is an 8-byte header followed by entries of one fixed size, so any
 * entry's place follows from its number. Saving builds the whole file in memory before writing it.
 * Opening checks the header before it touches the table, then gathers the usable entries and hands
 * them over together to become the route.
 */
#include "plan/formats/PlanFile.h"

#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/PlanFormatTexts.h"
#include "plan/formats/PlanOutput.h"
#include "plan/formats/WaypointRecord.h"

#include <algorithm>
#include <vector>

namespace kiv {

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kSourceFileField = 256;
// A GPS fix comes from no file.
constexpr const char* kNoFile = "no file";

std::string SourceFileOf(const CKivDoc& doc, const NavaidRecord& record) {
    if (record.type == NavaidType::GpsFix) return kNoFile;
    const auto index = static_cast<size_t>(record.fileIndex);
    if (record.fileIndex < 0 || index >= doc.sourceFiles.size()) return {};
    return doc.sourceFiles[index];
}

} // namespace

std::string ProposedPlanFileName(CKivDoc& doc, const PlanTable& table) {
    if (!table.planFileName.empty()) return table.planFileName;
    const int last = table.RowCount() - 1;
    // The test for an empty table comes first, because front() and back() below need at least one
    // leg.
    if (last < 0 || !IsAirportRecordRow(doc, table, 0) || !IsAirportRecordRow(doc, table, last))
        return {};
    std::string first, second;
    const PlanLeg& a = table.legs.front();
    const PlanLeg& b = table.legs.back();
    if (!doc.FindAirportIcao(first, a.latitude, a.longitude, kPositionOnly) ||
        !doc.FindAirportIcao(second, b.latitude, b.longitude, kPositionOnly))
        return {};
    return first + "-" + second;
}

bool SavePlanFile(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    std::vector<const PlanLeg*> waypoints;
    // A row whose kind is no record index, such as TOC or BOD, is passed over. The rows are
    // gathered first because their number is written ahead of them.
    for (const PlanLeg& row : table.legs)
        if (doc.RecordAt(row.kind) != nullptr) waypoints.push_back(&row);
    ByteWriter out;
    out.reserve(kHeaderSize + waypoints.size() * kPlanFileEntrySize);
    out.i32(kPlanFileSignature);
    out.i32(static_cast<int32_t>(waypoints.size()));
    for (const PlanLeg* row : waypoints) {
        const NavaidRecord& record = *doc.RecordAt(row->kind);
        // The record's 197 bytes and the 256 of the file name below must add up to
        // kPlanFileEntrySize, 453, or the reader would look for later entries in the wrong place.
        WriteWaypointRecord(out, static_cast<int32_t>(record.type), record, *row, row->airway);
        out.fixedText(SourceFileOf(doc, record), kSourceFileField);
    }
    return WritePlanBinary(doc.notifier(), path, out.bytes());
}

bool OpenPlanFile(CKivDoc& doc, FlightPlan& plan, PlanTable& table, const std::string& path) {
    const std::optional<MappedFile> file = OpenPlanInput(doc.notifier(), path);
    if (!file) return false;
    const ByteReader bytes = file->reader();
    if (bytes.i32(0) != kPlanFileSignature) {
        doc.notifier().Message(NotKivPlanText(path));
        return false;
    }
    // The count fills the last four bytes of the header, so once it is read the file has at least
    // kHeaderSize bytes and the subtraction below cannot wrap around.
    const std::optional<int32_t> count = bytes.i32(4);
    if (!count || *count < 0) {
        doc.notifier().Message(DamagedPlanText(path));
        return false;
    }
    table.planFileName = path;
    ForgetAlternateAirport(table);

    // Only as many entries as the file holds are looked at, whatever it claims.
    const size_t held = (bytes.size() - kHeaderSize) / kPlanFileEntrySize;
    const size_t stored = static_cast<size_t>(*count);
    std::vector<StoredWaypoint> waypoints;
    // The smallest of the three bounds the memory taken, so a huge count in a damaged file
    // reserves no more than its real entries need.
    waypoints.reserve(std::min({stored, held, kMaxRouteEntries + 1}));
    size_t usable = 0;
    bool previousTaken = false;
    for (size_t i = 0; i < stored && i < held; ++i) {
        // Entry 2 starts at 8 + 2 * 453 = 914, and its file name at 914 + 197 = 1111.
        const size_t at = kHeaderSize + i * kPlanFileEntrySize;
        std::optional<StoredWaypoint> waypoint = ReadWaypointRecord(bytes, at);
        const bool taken = waypoint && IsUsableWaypoint(*waypoint);
        const bool afterTaken = previousTaken;
        // Set before the entry can be skipped, so that the next one sees it. With A, B and C
        // stored and B unusable, C loses its airway; the first entry has nothing before it and
        // loses its own too.
        previousTaken = taken;
        if (!taken) continue;
        ++usable;
        // One past the plan's limit is kept, so that taking them says there were too many.
        if (waypoints.size() > kMaxRouteEntries) continue;
        waypoint->sourceFile = bytes.text(at + kWaypointRecordSize, kSourceFileField);
        // The leg from a waypoint left out is not the leg the airway was kept for.
        if (!afterTaken) waypoint->airway.clear();
        waypoints.push_back(std::move(*waypoint));
    }
    // A file that claims 10 entries, holds 7 and has one of those unusable arrives here with
    // usable 6 and stored 10.
    TakeStoredWaypoints(doc, plan, table, path, waypoints, usable, stored, StoredWinds::Taken,
                        StoredAirways::Taken);
    return true;
}

} // namespace kiv
