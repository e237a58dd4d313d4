#pragma once
// The shortest way from one point to another through the airway network:
// a direct leg to one of the given entry nodes, airways, and a direct leg
// from one of the given exit nodes. A* with the great-circle distance to the
// end as its estimate, which never overestimates; the same search without
// the estimate is Dijkstra's, kept as the reference it is measured against.

#include "plan/airways/AirwayGraph.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kiv {

struct AirwayPathQuery {
    double fromLat = 0, fromLon = 0; // where the direct leg to an entry starts
    double toLat = 0, toLon = 0;     // where the direct leg from an exit ends
    std::vector<int32_t> entries;    // nodes
    std::vector<int32_t> exits;
    // Indexed by airway (AirwayGraph::AirwayNames()): non-zero may be used.
    // Empty: every airway may.
    std::vector<uint8_t> allowedAirways;
};

struct AirwayPath {
    std::vector<int32_t> nodes;   // entry first, exit last; at least two
    std::vector<int32_t> airways; // the airway of each leg between two nodes
    double metres = 0;            // direct legs included
    size_t expanded = 0;          // nodes the search expanded
};

enum class PathSearch { AStar, Dijkstra };

// The shortest way that takes at least one airway segment; nothing when
// there is none. Of two equally long ways either may come back.
std::optional<AirwayPath> FindAirwayPath(const AirwayGraph& graph, const AirwayPathQuery& query,
                                         PathSearch search = PathSearch::AStar);

// Nodes with at least one usable airway within `radiusMetres` of the
// position, nearest first (the earlier node on a tie), at most `most`.
std::vector<int32_t> AirwayNodesNear(const AirwayGraph& graph, double lat, double lon,
                                     double radiusMetres, size_t most,
                                     const std::vector<uint8_t>& allowedAirways);

} // namespace kiv
