/*
 * Swaps the plan entries between two waypoints for a way along airways, and writes such a stretch
 * as text. RouteByAirways settles the two ends as route positions, gathers network nodes for each,
 * has FindAirwayPath join them and turns the path's nodes into plan entries. Each check that can
 * refuse the job comes before the first change to the plan, so an early return leaves the plan as
 * it was. Three numberings meet here and must not be mixed: table rows, which include TOC and BOD
 * rows, route positions, which leave them out, and graph nodes.
 */
#include "plan/airways/AirwayRoute.h"

#include "database/KivDoc.h"
#include "database/RecordTexts.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "plan/FlightPlan.h"
#include "plan/GpsFix.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"
#include "plan/airways/AirwayPath.h"
#include "platform/CLocaleText.h"
#include "platform/TextCase.h"

#include <cmath>

namespace kiv {

namespace {

const std::vector<std::string> kLowAirways = {"V", "T"};
const std::vector<std::string> kHighAirways = {"J", "Q", "U"};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The length is tested first, then only as many characters as the head has are compared: "v"
// matches "V23", while "V" does not match the head "V2".
bool StartsWithIgnoringCase(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && EqualsIgnoringCase(text.substr(0, head.size()), head);
}

// Both differences must be below the tolerance, so this is a square in degrees and not a circle.
// It decides whether a network node and a plan waypoint count as one place.
bool Touch(double lat1, double lon1, double lat2, double lon2) {
    return std::fabs(lat1 - lat2) < kAirwayTouchDegrees &&
           std::fabs(lon1 - lon2) < kAirwayTouchDegrees;
}

// The route position of `row`, a TOC or BOD row standing for the waypoint
// before it.
int RoutePositionOfRow(const PlanTable& table, int row) {
    // Counts the real rows above `row`. With the rows A, TOC, B, row 2 gives 1, and the TOC in row
    // 1 gives 1 - 1 = 0, the position of A. A pseudo row with no real row above it gives -1.
    int position = 0;
    for (int r = 0; r < row && r < table.RowCount(); ++r)
        if (!IsPseudoRow(table.legs[static_cast<size_t>(r)])) ++position;
    if (row < table.RowCount() && !IsPseudoRow(table.legs[static_cast<size_t>(row)]))
        return position;
    return position - 1;
}

// The two ends of the way as route positions, kept out of the DP and the
// STAR the plan holds. `atDp` and `atStar` tell whether an end is the
// procedure's own waypoint.
struct WayEnds {
    int from = -1, to = -1;
    bool atDp = false, atStar = false;
};

// The DP and the STAR can only narrow the span: with ends 0 and 9, a DP ending at 2 and a STAR
// starting at 7, the way runs from 2 to 7. The result may be empty or reversed, which the caller
// has to test.
WayEnds EndsToRoute(const PlanTable& table, int routeSize, int fromRow, int toRow) {
    WayEnds ends;
    const int lastRow = table.RowCount() - 1;
    ends.from = RoutePositionOfRow(table, fromRow < 0 ? 0 : std::min(fromRow, lastRow));
    ends.to = RoutePositionOfRow(table, toRow < 0 ? lastRow : std::min(toRow, lastRow));
    ends.to = std::min(ends.to, routeSize - 1);
    if (!table.dpName.empty() && table.dpLastRow >= 0) {
        const int dpEnd = table.RowToRouteIndex(table.dpLastRow);
        if (dpEnd > ends.from) ends.from = dpEnd;
        // Tested after the move above, so it holds when the DP pushed the start here and also when
        // the start was on the DP's last waypoint already. A start beyond the DP leaves it false.
        ends.atDp = dpEnd >= 0 && dpEnd == ends.from;
    }
    if (!table.starName.empty() && table.starFirstRow >= 0) {
        const int starStart = table.RowToRouteIndex(table.starFirstRow);
        // A negative position would pass as an earlier one, so it is ruled out before the
        // comparison.
        if (starStart >= 0 && starStart < ends.to) ends.to = starStart;
        ends.atStar = starStart >= 0 && starStart == ends.to;
    }
    return ends;
}

// The nodes where the way may enter or leave the network at `record`.
std::vector<int32_t> NodesFor(const AirwayGraph& graph, const NavaidRecord& record,
                              const AirwayRouteOptions& options, bool atProcedure,
                              const std::vector<uint8_t>& allowed) {
    // The wide search applies unless the option is set and this end is the procedure's own
    // waypoint. In that case only nodes at the waypoint itself count, and the list may come back
    // empty.
    if (!(options.procedureEnds && atProcedure))
        return AirwayNodesNear(graph, record.lat, record.lon, options.radiusNm * kMetresPerNm,
                               options.entryCandidates, allowed);
    std::vector<int32_t> nodes;
    // The circle has to cover the whole square that Touch accepts. A corner of the square lies up
    // to about 1.41 tolerances away, so twice the tolerance reaches it, and Touch then drops the
    // nodes outside the square.
    for (const int32_t node :
         AirwayNodesNear(graph, record.lat, record.lon, 2 * kAirwayTouchDegrees * kMetresPerDegree,
                         options.entryCandidates, allowed)) {
        const AirwayNode& at = graph.Node(node);
        if (Touch(at.lat, at.lon, record.lat, record.lon)) nodes.push_back(node);
    }
    return nodes;
}

// One flag for each airway in the order of AirwayNames, because the query is indexed by airway.
// Without prefixes the vector stays empty, which the query reads as no restriction.
std::vector<uint8_t> AllowedAirways(const AirwayGraph& graph, const AirwayRouteOptions& options) {
    if (options.prefixes.empty()) return {};
    std::vector<uint8_t> allowed;
    for (const std::string& name : graph.AirwayNames())
        allowed.push_back(AirwayAllowed(name, options.prefixes) ? 1 : 0);
    return allowed;
}

// One plan row of the way: the node's fix (or a GPS fix made for a node no
// fix names) and the airway of the leg that ends there.
struct WayRow {
    int32_t node;
    std::string airway;
};

// Adds up the legs that end at from + 1 up to `to`, so equal positions give 0. A leg with an
// unresolved record at either end adds nothing.
double MetresAlongPlan(const CKivDoc& doc, const FlightPlan& plan, int from, int to) {
    double metres = 0;
    for (int k = from + 1; k <= to; ++k) {
        const NavaidRecord* a = doc.RecordAt(plan.planRoute[static_cast<size_t>(k) - 1]);
        const NavaidRecord* b = doc.RecordAt(plan.planRoute[static_cast<size_t>(k)]);
        if (a != nullptr && b != nullptr)
            metres += GreatCircleMetres(a->lat, a->lon, b->lat, b->lon);
    }
    return metres;
}

} // namespace

// "low, B" gives V, T and B. An empty text or a trailing comma gives nothing instead of an empty
// list, since an empty list would mean every airway.
std::optional<std::vector<std::string>> ParseAirwayPrefixes(std::string_view text) {
    std::vector<std::string> prefixes;
    bool all = false;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view item = Trimmed(text.substr(0, comma));
        if (item.empty()) return std::nullopt;
        if (EqualsIgnoringCase(item, "all"))
            all = true;
        else if (EqualsIgnoringCase(item, "low"))
            prefixes.insert(prefixes.end(), kLowAirways.begin(), kLowAirways.end());
        else if (EqualsIgnoringCase(item, "high"))
            prefixes.insert(prefixes.end(), kHighAirways.begin(), kHighAirways.end());
        else
            prefixes.emplace_back(item);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // Done after the loop, so "all" wins wherever it stands in the list and an empty item after it
    // is still refused.
    if (all) prefixes.clear();
    return prefixes;
}

bool AirwayAllowed(std::string_view airway, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) return true;
    for (const std::string& prefix : prefixes)
        if (StartsWithIgnoringCase(airway, prefix)) return true;
    return false;
}

std::string RouteIdentOf(const CKivDoc& doc, int32_t record) {
    const NavaidRecord* r = doc.RecordAt(record);
    if (r == nullptr) return {};
    const std::string_view ident = Trimmed(RecordIdent(*r));
    return std::string(ident.empty() ? Trimmed(RecordName(*r)) : ident);
}

AirwayRouteResult RouteByAirways(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                                 AirwayGraphCache& graphs, const AirwayRouteOptions& options,
                                 int fromRow, int toRow) {
    AirwayRouteResult result;
    const int routeSize = static_cast<int>(plan.planRoute.size());
    if (routeSize < 2 || table.RowCount() == 0) return result;
    // The end records are dereferenced without a test below, so each entry has to resolve first.
    for (const int32_t index : plan.planRoute)
        if (doc.RecordAt(index) == nullptr) return result;
    const WayEnds ends = EndsToRoute(table, routeSize, fromRow, toRow);
    if (ends.from < 0 || ends.to <= ends.from) return result;

    // Copies: GPS fixes made below may move the records.
    const int32_t fromRecord = plan.planRoute[static_cast<size_t>(ends.from)];
    const int32_t toRecord = plan.planRoute[static_cast<size_t>(ends.to)];
    const NavaidRecord start = *doc.RecordAt(fromRecord), end = *doc.RecordAt(toRecord);
    doc.notifier().Status(std::string(kRoutingFromText) + std::string(RecordName(start)));

    const AirwayGraph& graph = graphs.For(doc);
    AirwayPathQuery query;
    query.fromLat = start.lat;
    query.fromLon = start.lon;
    query.toLat = end.lat;
    query.toLon = end.lon;
    query.allowedAirways = AllowedAirways(graph, options);
    query.entries = NodesFor(graph, start, options, ends.atDp, query.allowedAirways);
    query.exits = NodesFor(graph, end, options, ends.atStar, query.allowedAirways);
    const std::optional<AirwayPath> path = FindAirwayPath(graph, query);
    if (!path) {
        doc.notifier().Status(kReadyText);
        doc.notifier().Message(FormatCLocale(kNoAirwayRouteFormat,
                                             RouteIdentOf(doc, fromRecord).c_str(),
                                             RouteIdentOf(doc, toRecord).c_str()));
        result.outcome = AirwayRouteOutcome::NotFound;
        return result;
    }

    // The rows of the way; an end node at the row's own place is that row.
    std::vector<WayRow> rows;
    // Node i is reached over airways[i - 1]. The first node is reached by the direct leg in, so
    // its airway is empty.
    for (size_t i = 0; i < path->nodes.size(); ++i)
        rows.push_back(
            {path->nodes[i], i == 0 ? std::string() : graph.AirwayName(path->airways[i - 1])});
    // The end waypoint keeps its own entry, so a node at the same place would double it. The
    // node's row goes, but its airway has to pass to the end, or the last leg would look like a
    // direct one.
    std::string airwayIntoEnd;
    const AirwayNode& last = graph.Node(rows.back().node);
    if (Touch(last.lat, last.lon, end.lat, end.lon)) {
        airwayIntoEnd = rows.back().airway;
        rows.pop_back();
    }
    // A path has at least two nodes, so a row is left even after the pop. Dropping the first loses
    // nothing, as its airway is empty. With a path of two nodes both may go, and one airway leg
    // then joins the ends.
    const AirwayNode& first = graph.Node(rows.front().node);
    if (Touch(first.lat, first.lon, start.lat, start.lon)) rows.erase(rows.begin());

    // The entries that stay, both ends included: of 10 entries with ends at 2 and 6, the 3 between
    // them go and 7 stay.
    const size_t kept = plan.planRoute.size() - static_cast<size_t>(ends.to - ends.from - 1);
    if (kept + rows.size() > kMaxRouteEntries) {
        doc.notifier().Status(kReadyText);
        doc.notifier().Message(kTooManyNavaidsText);
        result.outcome = AirwayRouteOutcome::TooManyNavaids;
        return result;
    }

    // Compared while the table still shows the old rows. A fly-to row beyond the start is about to
    // be replaced or to shift.
    if (plan.FlyToRow() > table.RouteIndexToRow(ends.from)) plan.StopFlyTo();
    // The same position is removed each time, because the entries behind it move down by one.
    for (int n = ends.to - ends.from - 1; n > 0; --n)
        plan.RemoveRouteEntry(static_cast<size_t>(ends.from) + 1);
    size_t position = static_cast<size_t>(ends.from) + 1;
    for (const WayRow& row : rows) {
        const AirwayNode& node = graph.Node(row.node);
        const int32_t record =
            node.fix != kNoRecord ? node.fix : CreateGpsFix(doc, node.lat, node.lon, "", "");
        plan.InsertRouteEntry(position, record);
        plan.SetLegAirway(position, row.airway);
        ++position;
    }
    // `position` is now the end waypoint's place. The airway is set even when empty, so that a
    // direct leg out does not keep the airway of the leg that led here before.
    plan.SetLegAirway(position, airwayIntoEnd);

    result.outcome = AirwayRouteOutcome::Routed;
    result.from = ends.from;
    result.to = static_cast<int>(position);
    result.routeNm = MetresAlongPlan(doc, plan, result.from, result.to) / kMetresPerNm;
    result.directNm = GreatCircleMetres(start.lat, start.lon, end.lat, end.lon) / kMetresPerNm;
    // The table holds the old rows until this call, so route positions must not be converted
    // through it after the first removal.
    table.RecomputePlan(doc, plan);
    doc.notifier().Status(kReadyText);
    plan.InvalidateMap(false);
    return result;
}

std::string AirwayRouteText(const CKivDoc& doc, const FlightPlan& plan, int from, int to) {
    const int size = static_cast<int>(plan.planRoute.size());
    if (from < 0 || to >= size || from > to) return {};
    std::string text = RouteIdentOf(doc, plan.planRoute[static_cast<size_t>(from)]);
    for (int k = from + 1; k <= to; ++k) {
        const std::string& airway = plan.LegAirway(static_cast<size_t>(k));
        // A fix inside a run of legs on one airway is passed over, and the run is written at its
        // last leg: SEA to X to OLM, both legs on V23, gives "SEA V23 OLM". The k < to test keeps
        // the look-ahead within the stretch and the last ident in the text.
        if (!airway.empty() && k < to && plan.LegAirway(static_cast<size_t>(k) + 1) == airway)
            continue;
        if (!airway.empty()) text += " " + airway;
        text += " " + RouteIdentOf(doc, plan.planRoute[static_cast<size_t>(k)]);
    }
    return text;
}

} // namespace kiv
