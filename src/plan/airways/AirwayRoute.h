#pragma once
// Auto-route by airways: the plan between two of its rows becomes the
// shortest way through the airway network, a direct leg in to a node near
// the first row, airways, and a direct leg out from a node near the second.
// Every fix on the way becomes a plan row and every leg remembers its
// airway. The other auto-route (navaids about an ideal distance apart) is
// not touched by this one.

#include "plan/airways/AirwayGraph.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

struct AirwayRouteOptions {
    // Airways whose name starts with one of these (letters in any case);
    // empty: every airway.
    std::vector<std::string> prefixes;
    // The way enters the network within this of the first row and leaves it
    // within this of the second.
    double radiusNm = 50;
    // Of the nodes within the radius, the nearest this many are tried.
    size_t entryCandidates = 8;
    // With a DP (STAR) recognised in the plan, its last (first) waypoint is
    // where the way enters (leaves) the network, not only where it starts.
    bool procedureEnds = false;
};

// The prefixes of a comma-separated list, where "low" stands for V and T and
// "high" for J, Q and U, and "all" for every airway; nothing for an empty item.
std::optional<std::vector<std::string>> ParseAirwayPrefixes(std::string_view text);

// Whether an airway of that name may be taken.
bool AirwayAllowed(std::string_view airway, const std::vector<std::string>& prefixes);

enum class AirwayRouteOutcome {
    NothingToRoute, // fewer than two waypoints, or the second row not after the first
    NotFound,       // "No airway route found between %s and %s"; the plan unchanged
    TooManyNavaids, // "Too many nav-aids in plan"; the plan unchanged
    Routed,
};

struct AirwayRouteResult {
    AirwayRouteOutcome outcome = AirwayRouteOutcome::NothingToRoute;
    // Route positions of the two ends after the routing (the rows between
    // them are the way).
    int from = -1, to = -1;
    double routeNm = 0;  // along the plan from one end to the other
    double directNm = 0; // great circle between the ends
};

// Routes from table row `fromRow` to row `toRow` (-1: the first and the last
// row; a TOC or BOD row stands for the waypoint before it). Never into a
// recognised DP or STAR: the way starts at the DP's last waypoint at the
// earliest and ends at the STAR's first at the latest. The rows between the
// two ends are replaced by the way; the table is recomputed.
AirwayRouteResult RouteByAirways(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                                 AirwayGraphCache& graphs, const AirwayRouteOptions& options,
                                 int fromRow = -1, int toRow = -1);

// The plan from route position `from` to `to` as a route text: the first
// ident, then for each leg the airway and the ident it leads to, an airway
// written once for a run of legs on it ("KSEA SEA V23 OLM V287 BTG KPDX");
// a direct leg gives the ident alone.
std::string AirwayRouteText(const CKivDoc& doc, const FlightPlan& plan, int from, int to);

// The name an airway route message and text give a record: its ident, or
// its name when it has none.
std::string RouteIdentOf(const CKivDoc& doc, int32_t record);

} // namespace kiv
