/*
 * Finds the shortest way between two positions that need not lie on the airway network: a direct
 * leg to an entry node, one or more airway segments, and a direct leg from an exit node. The
 * search grows ways from the entries through a queue ordered by length so far plus an estimate of
 * the rest, then walks the parents back from the best exit. A separate scan lists the nodes
 * nearest a position that have a usable airway.
 */
#include "plan/airways/AirwayPath.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace kiv {

namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();
constexpr int32_t kNone = -1;

// An empty list allows every airway; otherwise an airway beyond the list's end is refused.
bool Allowed(const std::vector<uint8_t>& allowed, int32_t airway) {
    return allowed.empty() ||
           (static_cast<size_t>(airway) < allowed.size() && allowed[static_cast<size_t>(airway)]);
}

bool HasUsableAirway(const AirwayGraph& graph, int32_t node, const std::vector<uint8_t>& allowed) {
    for (const AirwayEdge& edge : graph.EdgesOf(node))
        if (Allowed(allowed, edge.airway)) return true;
    return false;
}

// The search's state per node: the best way in found so far. `fromEntry`
// marks a way that is the direct leg to the entry `parent` and one airway
// segment from it: the entry's own state is then not part of the way, so a
// later way through the entry does not change it.
struct NodeState {
    double metres = kUnreached;
    double estimate = -1; // metres still to go at least; -1 not yet computed
    int32_t parent = kNone;
    int32_t airway = kNone;
    bool fromEntry = false;
    bool done = false;
};

struct Queued {
    double key;
    int32_t node;
    // Reversed through std::greater, this brings the smallest key to the top of the queue.
    bool operator>(const Queued& other) const { return key > other.key; }
};

} // namespace

std::optional<AirwayPath> FindAirwayPath(const AirwayGraph& graph, const AirwayPathQuery& query,
                                         PathSearch search) {
    const size_t n = graph.NodeCount();
    std::vector<NodeState> state(n);
    // Nodes that are not exits stay at infinity, so ending there can never become the best way.
    std::vector<double> exitMetres(n, kUnreached);
    for (const int32_t exit : query.exits)
        if (exit >= 0 && static_cast<size_t>(exit) < n) {
            const AirwayNode& node = graph.Node(exit);
            exitMetres[static_cast<size_t>(exit)] =
                GreatCircleMetres(node.lat, node.lon, query.toLat, query.toLon);
        }
    // The straight line to the end is never longer than any way there,
    // through an exit or not: the estimate is admissible and consistent.
    const auto estimate = [&](int32_t node) {
        NodeState& s = state[static_cast<size_t>(node)];
        if (s.estimate < 0) {
            const AirwayNode& at = graph.Node(node);
            // With a zero estimate the queue orders by length alone, which is Dijkstra's search.
            s.estimate = search == PathSearch::AStar
                             ? GreatCircleMetres(at.lat, at.lon, query.toLat, query.toLon)
                             : 0;
        }
        return s.estimate;
    };
    std::priority_queue<Queued, std::vector<Queued>, std::greater<>> open;
    const auto reach = [&](int32_t node, double metres, int32_t parent, int32_t airway,
                           bool fromEntry) {
        NodeState& s = state[static_cast<size_t>(node)];
        // An equal length does not replace the way held, so a repeated entry changes nothing.
        if (s.done || metres >= s.metres) return;
        s.metres = metres;
        s.parent = parent;
        s.airway = airway;
        s.fromEntry = fromEntry;
        // The queue cannot lower a key, so a better way is pushed again and the older item is
        // skipped when popped.
        open.push({metres + estimate(node), node});
    };
    // Only the far ends of an entry's segments are queued, so a way has at least one segment even
    // when an entry is also an exit. An entry leg of 5000 m and a segment of 20000 m reach the far
    // node at 25000 m.
    for (const int32_t entry : query.entries) {
        if (entry < 0 || static_cast<size_t>(entry) >= n) continue;
        const AirwayNode& node = graph.Node(entry);
        const double in = GreatCircleMetres(query.fromLat, query.fromLon, node.lat, node.lon);
        for (const AirwayEdge& edge : graph.EdgesOf(entry))
            if (Allowed(query.allowedAirways, edge.airway))
                reach(edge.to, in + edge.metres, entry, edge.airway, true);
    }

    double best = kUnreached;
    int32_t bestExit = kNone;
    size_t expanded = 0;
    while (!open.empty()) {
        const Queued top = open.top();
        // The top key is a lower bound for all ways still open, so none of them can beat the best
        // one found.
        if (top.key >= best) break;
        open.pop();
        NodeState& s = state[static_cast<size_t>(top.node)];
        if (s.done || top.key > s.metres + s.estimate) continue; // a stale entry
        s.done = true;
        ++expanded;
        const double out = exitMetres[static_cast<size_t>(top.node)];
        if (s.metres + out < best) {
            best = s.metres + out;
            bestExit = top.node;
        }
        for (const AirwayEdge& edge : graph.EdgesOf(top.node))
            if (Allowed(query.allowedAirways, edge.airway))
                reach(edge.to, s.metres + edge.metres, top.node, edge.airway, false);
    }
    if (bestExit == kNone) return std::nullopt;

    AirwayPath path;
    path.metres = best;
    path.expanded = expanded;
    // Stops at the entry without reading its state, which may belong to another way. Entry E, then
    // A and B, gives three nodes and two airways.
    for (int32_t node = bestExit;;) {
        const NodeState& s = state[static_cast<size_t>(node)];
        path.nodes.push_back(node);
        path.airways.push_back(s.airway);
        node = s.parent;
        if (s.fromEntry) {
            path.nodes.push_back(node);
            break;
        }
    }
    std::reverse(path.nodes.begin(), path.nodes.end());
    std::reverse(path.airways.begin(), path.airways.end());
    return path;
}

std::vector<int32_t> AirwayNodesNear(const AirwayGraph& graph, double lat, double lon,
                                     double radiusMetres, size_t most,
                                     const std::vector<uint8_t>& allowedAirways) {
    // A node farther in latitude than the radius is farther on the sphere.
    const double latWindow = radiusMetres / kMetresPerDegree + kAirwayTouchDegrees;
    std::vector<std::pair<double, int32_t>> near;
    for (size_t i = 0; i < graph.NodeCount(); ++i) {
        const auto node = static_cast<int32_t>(i);
        const AirwayNode& at = graph.Node(node);
        if (std::fabs(at.lat - lat) > latWindow) continue;
        const double metres = GreatCircleMetres(lat, lon, at.lat, at.lon);
        // Nodes without a usable airway are dropped here, before the cut, so they take none of the
        // `most` places.
        if (metres > radiusMetres || !HasUsableAirway(graph, node, allowedAirways)) continue;
        near.emplace_back(metres, node);
    }
    const size_t kept = std::min(most, near.size());
    // Pairs compare by distance first, so equal distances fall to the lower node number.
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(kept), near.end());
    std::vector<int32_t> nodes;
    for (size_t i = 0; i < kept; ++i) nodes.push_back(near[i].second);
    return nodes;
}

} // namespace kiv
