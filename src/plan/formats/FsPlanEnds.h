#pragma once
// What the simulator and Radar Contact exports take from the plan: its
// waypoint rows, with the runway at either end standing for its airport, the
// ICAO codes of both end airports, and the checks that come before a file
// is chosen.

#include "plan/PlanLeg.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class CKivDoc;
class PlanTable;
class Notifier;

struct FsExportRow {
    int record = -1;     // the row's record; at an end, the airport
    double latitude = 0; // the record's position for an end airport, else the row's
    double longitude = 0;
    const PlanLeg* leg = nullptr; // the leg table row
};

struct FsPlanEnds {
    std::vector<FsExportRow> rows; // the waypoint rows, at least two
    std::string departureIcao;
    std::string destinationIcao;

    const FsExportRow& departure() const { return rows.front(); }
    const FsExportRow& destination() const { return rows.back(); }
};

// The waypoint rows and ICAO codes, or nothing after telling the user why
// not: fewer than two waypoint rows, an end that is no airport, or an end
// airport without an ICAO code (named by `airportName` of its record name).
std::optional<FsPlanEnds> CollectFsPlanEnds(CKivDoc& doc, const PlanTable& table,
                                            std::string (*airportName)(std::string_view),
                                            Notifier& notifier);

// The largest altitude of any leg table row, TOC and BOD rows included,
// truncated to whole feet; 0 at least.
int HighestAltitude(const PlanTable& table);

// The airport's runways, longest (extra3) first, equal lengths in the order found.
std::vector<int> RunwaysLongestFirst(CKivDoc& doc, int airport);

// The text without the blanks at its end.
std::string WithoutTrailingBlanks(std::string_view text);

// A record's ident or name up to its NUL (or the whole field when it has none).
template <size_t N> std::string RecordText(const char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return std::string(field, n);
}

} // namespace kiv
