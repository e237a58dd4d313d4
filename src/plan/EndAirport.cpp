/*
 * Resolves a plan row to an airport record, exchanging a runway for the airport nearest the row,
 * and only then looks up the ICAO code, at the airport's own position.
 */
#include "plan/EndAirport.h"

#include "database/KivDoc.h"

namespace kiv {

bool IsAirportRow(const CKivDoc& doc, const PlanLeg& row) {
    const NavaidRecord* record = doc.RecordAt(row.kind);
    return record != nullptr &&
           (record->type == NavaidType::Airport || record->type == NavaidType::Runway);
}

std::optional<EndAirport> FindEndAirport(CKivDoc& doc, const PlanLeg& row) {
    if (!IsAirportRow(doc, row)) return std::nullopt;
    EndAirport airport;
    airport.record = row.kind;
    if (doc.RecordAt(row.kind)->type == NavaidType::Runway) {
        airport.record = doc.FindNearest(row.latitude, row.longitude, NavaidType::Airport);
        if (airport.record == kNoRecord) return std::nullopt;
    }
    const NavaidRecord& record = *doc.RecordAt(airport.record);
    // A failed lookup still yields an airport; clearing the text keeps anything the search left
    // there from passing as a code.
    if (!doc.FindAirportIcao(airport.icao, record.lat, record.lon, airport.record))
        airport.icao.clear();
    return airport;
}

} // namespace kiv
