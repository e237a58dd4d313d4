/*
 * Looks through the whole database for an ident first and falls back to airports' ICAO codes only
 * when no record has it, so a matching ident wins wherever it stands.
 */
#include "database/RecordByIdent.h"

#include "database/KivDoc.h"
#include "database/RecordTexts.h"
#include "platform/TextCase.h"

#include <string>

namespace kiv {

bool HasIdent(const NavaidRecord& record, std::string_view ident) {
    return EqualsIgnoringCase(TrimTrailingSpace(RecordIdent(record)), TrimTrailingSpace(ident));
}

int FindRecordByIdent(CKivDoc& doc, std::string_view ident) {
    if (TrimTrailingSpace(ident).empty()) return kNoRecord; // would find every unnamed record
    for (size_t i = 0; i < doc.records.size(); ++i)
        if (HasIdent(doc.records[i], ident)) return static_cast<int>(i);
    for (int32_t airport : doc.airportIndex) {
        const NavaidRecord& record = *doc.RecordAt(airport);
        std::string icao;
        // Passing the airport's index rather than kPositionOnly lets the lookup keep the code as
        // the record's ident.
        if (doc.FindAirportIcao(icao, record.lat, record.lon, airport) &&
            EqualsIgnoringCase(icao, ident))
            return airport;
    }
    return kNoRecord;
}

} // namespace kiv
