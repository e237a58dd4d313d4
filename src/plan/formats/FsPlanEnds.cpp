/*
 * Prepares the plan for the exports. Pseudo rows are dropped, a runway at either end is replaced
 * by its nearest airport, and both airports must then have an ICAO code. The first check that
 * fails sends one message and gives no result. The helpers after it work out the cruising
 * altitude, the runway order and trimmed texts.
 */
#include "plan/formats/FsPlanEnds.h"

#include "database/KivDoc.h"
#include "plan/PlanTable.h"
#include "plan/formats/FsPlanTexts.h"
#include "platform/CLocaleText.h"
#include "platform/Notifier.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

bool IsType(const CKivDoc& doc, int record, NavaidType type) {
    const NavaidRecord* found = doc.RecordAt(record);
    return found != nullptr && found->type == type;
}

// A runway at an end of the plan stands for the airport nearest to it.
void RunwayToAirport(CKivDoc& doc, FsExportRow& row) {
    // Record and position change together, while row.leg still points to the original row, so the
    // runway can be recovered from it. When no airport is found the row stays a runway, and the
    // type check in CollectFsPlanEnds turns the plan down.
    if (!IsType(doc, row.record, NavaidType::Runway)) return;
    const int airport = doc.FindNearest(row.latitude, row.longitude, NavaidType::Airport);
    if (airport == kNoRecord) return;
    row.record = airport;
    row.latitude = doc.RecordAt(airport)->lat;
    row.longitude = doc.RecordAt(airport)->lon;
}

} // namespace

std::optional<FsPlanEnds> CollectFsPlanEnds(CKivDoc& doc, const PlanTable& table,
                                            std::string (*airportName)(std::string_view),
                                            Notifier& notifier) {
    FsPlanEnds ends;
    for (const PlanLeg& leg : table.legs) {
        if (IsPseudoRow(leg)) continue;
        // The row points into table.legs, so the result may be used only while the table lives and
        // its legs are unchanged.
        ends.rows.push_back(FsExportRow{leg.kind, leg.latitude, leg.longitude, &leg});
    }
    if (ends.rows.size() < 2) {
        notifier.Message(kNeedTwoItemsText);
        return std::nullopt;
    }
    // This must come before the type check, which accepts nothing but airports.
    RunwayToAirport(doc, ends.rows.front());
    RunwayToAirport(doc, ends.rows.back());
    if (!IsType(doc, ends.departure().record, NavaidType::Airport) ||
        !IsType(doc, ends.destination().record, NavaidType::Airport)) {
        notifier.Message(kEndsNotAirportsText);
        return std::nullopt;
    }
    // The pairs hold pointers, so each code found is written straight into `ends`.
    for (auto [row, icao] : {std::pair{&ends.rows.front(), &ends.departureIcao},
                             std::pair{&ends.rows.back(), &ends.destinationIcao}}) {
        const NavaidRecord& airport = *doc.RecordAt(row->record);
        if (!doc.FindAirportIcao(*icao, airport.lat, airport.lon, kPositionOnly)) {
            notifier.Message(
                FormatCLocale(kNoIcaoNameText, airportName(RecordText(airport.name)).c_str()));
            return std::nullopt;
        }
    }
    return ends;
}

int HighestAltitude(const PlanTable& table) {
    int highest = 0;
    for (const PlanLeg& leg : table.legs) {
        // Altitudes come from the profile and the records, so they fit an int;
        // a non-finite one would not, and counts for nothing.
        if (!(std::fabs(leg.altitude) < 2e9)) continue;
        // The cast cuts the fraction: 3500.9 counts as 3500. Negative altitudes never beat the
        // starting 0.
        highest = std::max(highest, static_cast<int>(leg.altitude));
    }
    return highest;
}

std::vector<int> RunwaysLongestFirst(CKivDoc& doc, int airport) {
    std::vector<int> runways;
    // A negative result counts as no runways, whatever the list then holds.
    if (doc.FindRunwaysForAirport(airport, runways, {}) < 0) runways.clear();
    std::stable_sort(runways.begin(), runways.end(), [&](int a, int b) {
        return doc.RecordAt(a)->extra3 > doc.RecordAt(b)->extra3;
    });
    return runways;
}

std::string WithoutTrailingBlanks(std::string_view text) {
    return std::string(TrimTrailingSpace(text));
}

} // namespace kiv
