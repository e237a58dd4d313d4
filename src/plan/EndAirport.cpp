/*
 * Resolves a plan row to an airport record and its ICAO code, using the row's kind as an index
 * into the document's records.
 */
#include "plan/EndAirport.h"

#include "database/KivDoc.h"

namespace kiv {

namespace {

const NavaidRecord* RowRecord(const CKivDoc& doc, const PlanLeg& row) {
    // A kind that is negative or past the last record yields nullptr, which IsAirportRow reports
    // as no airport.
    if (row.kind < 0 || static_cast<size_t>(row.kind) >= doc.records.size()) return nullptr;
    return &doc.records[static_cast<size_t>(row.kind)];
}

} // namespace

bool IsAirportRow(const CKivDoc& doc, const PlanLeg& row) {
    const NavaidRecord* record = RowRecord(doc, row);
    return record != nullptr &&
           (record->type == NavaidType::Airport || record->type == NavaidType::Runway);
}

std::optional<EndAirport> FindEndAirport(CKivDoc& doc, const PlanLeg& row) {
    if (!IsAirportRow(doc, row)) return std::nullopt;
    EndAirport airport;
    airport.record = row.kind;
    if (doc.records[static_cast<size_t>(row.kind)].type == NavaidType::Runway) {
        // The search runs from the row's own position, so the airport replaces the runway as the
        // record returned.
        airport.record = doc.FindNearest(row.latitude, row.longitude, NavaidType::Airport);
        if (airport.record == kNoRecord) return std::nullopt;
    }
    const NavaidRecord& record = doc.records[static_cast<size_t>(airport.record)];
    // A missing code is no failure: the airport is still returned, with an empty code.
    if (!doc.FindAirportIcao(airport.icao, record.lat, record.lon, airport.record))
        airport.icao.clear();
    return airport;
}

} // namespace kiv
