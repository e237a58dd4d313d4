#pragma once
// The airport at an end of the plan: the row's own airport record, or the
// airport nearest to a runway row, with its ICAO code.

#include "plan/PlanLeg.h"

#include <optional>
#include <string>

namespace kiv {

class CKivDoc;

struct EndAirport {
    int record = -1;
    std::string icao; // empty when the airport has none
};

// Whether the row counts as an airport at all: an airport or runway record.
bool IsAirportRow(const CKivDoc& doc, const PlanLeg& row);

// Nothing when the row is not an airport row or no airport is known for its runway.
std::optional<EndAirport> FindEndAirport(CKivDoc& doc, const PlanLeg& row);

} // namespace kiv
