#include "plan/airways/AirwayGraph.h"

#include "database/KivDoc.h"
#include "database/RecordTexts.h"
#include "geo/Geodesy.h"

#include <cmath>
#include <numeric>
#include <unordered_map>

namespace kiv {

namespace {

// Cells a little narrower than twice kAirwayTouchDegrees: a position closer
// than that to another lies in the same cell or in the neighbouring one on
// the side of the cell's middle it is on, whatever the rounding of the
// scaled coordinates (a margin of a ten-thousandth of a cell).
constexpr double kCellsPerDegree = 499.9;
constexpr int64_t kCellRows = 100000; // more than 180 * kCellsPerDegree + 2

struct Point {
    double lat, lon;
};

bool OnTheEarth(double lat, double lon) {
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90 &&
           std::fabs(lon) <= 180;
}

bool Touch(const Point& a, const Point& b) {
    return std::fabs(a.lat - b.lat) < kAirwayTouchDegrees &&
           std::fabs(a.lon - b.lon) < kAirwayTouchDegrees;
}

// The cell of a coordinate, and the neighbour (-1 or +1) a position that
// touches it may lie in.
struct CellAndSide {
    int64_t cell;
    int64_t side;
};

CellAndSide CellOf(double degrees) {
    const double scaled = degrees * kCellsPerDegree;
    const double cell = std::floor(scaled);
    return {static_cast<int64_t>(cell), scaled - cell < 0.5 ? -1 : 1};
}

int64_t CellKey(int64_t latCell, int64_t lonCell) {
    return (latCell + kCellRows / 2) * kCellRows * 2 + (lonCell + kCellRows);
}

int64_t CellKeyOf(const Point& p) {
    return CellKey(CellOf(p.lat).cell, CellOf(p.lon).cell);
}

// Quantised position -> the last item put in that cell; the items of a cell
// are chained through `next`. Open addressing over a power of two, each slot
// its key and its first item together, grown as cells are added so that it
// stays as small as the cells in use (the ends at one navaid share one).
class CellHash {
public:
    explicit CellHash(size_t items) : next(items, -1), slots_(1024, Slot{kEmpty, -1}) {}
    // The first item of the cell, -1 when it holds none.
    int32_t Head(int64_t key) const {
        for (size_t at = Start(key);; at = (at + 1) & (slots_.size() - 1)) {
            if (slots_[at].key == key) return slots_[at].head;
            if (slots_[at].key == kEmpty) return -1;
        }
    }
    void Insert(int64_t key, int32_t item) {
        Slot& slot = Find(key);
        if (slot.key == kEmpty) {
            slot.key = key;
            if (++cells_ * 2 > slots_.size()) Grow();
        }
        Slot& cell = Find(key);
        next[static_cast<size_t>(item)] = cell.head;
        cell.head = item;
    }
    std::vector<int32_t> next;

private:
    static constexpr int64_t kEmpty = INT64_MIN;
    struct Slot {
        int64_t key;
        int32_t head;
    };
    size_t Start(int64_t key) const {
        return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 20) &
               (slots_.size() - 1);
    }
    // The slot of `key`, or the empty one where it goes.
    Slot& Find(int64_t key) {
        size_t at = Start(key);
        while (slots_[at].key != key && slots_[at].key != kEmpty)
            at = (at + 1) & (slots_.size() - 1);
        return slots_[at];
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2, Slot{kEmpty, -1});
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.key != kEmpty) Find(slot.key) = slot;
    }
    std::vector<Slot> slots_;
    size_t cells_ = 0;
};

// Calls `visit(item)` for every item of the four cells where a position
// touching `p` may lie: its own, its neighbours on the near sides, and the
// one between those.
template <typename Visit>
void ForEachAround(const CellHash& hash, const Point& p, const Visit& visit) {
    const CellAndSide lat = CellOf(p.lat), lon = CellOf(p.lon);
    for (const int64_t latCell : {lat.cell, lat.cell + lat.side})
        for (const int64_t lonCell : {lon.cell, lon.cell + lon.side})
            for (int32_t item = hash.Head(CellKey(latCell, lonCell)); item >= 0;
                 item = hash.next[static_cast<size_t>(item)])
                visit(item);
}

// Union-find whose root is always the smallest member.
struct Clusters {
    explicit Clusters(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    int32_t Root(int32_t x) {
        while (parent[static_cast<size_t>(x)] != x) {
            int32_t& up = parent[static_cast<size_t>(x)];
            up = parent[static_cast<size_t>(up)];
            x = up;
        }
        return x;
    }
    void Join(int32_t a, int32_t b) {
        a = Root(a);
        b = Root(b);
        if (a == b) return;
        if (a < b)
            parent[static_cast<size_t>(b)] = a;
        else
            parent[static_cast<size_t>(a)] = b;
    }
    std::vector<int32_t> parent;
};

// The order in which fixes at the same distance name a node.
int FixRank(NavaidType type) {
    switch (type) {
    case NavaidType::Vor: return 0;
    case NavaidType::Ndb: return 1;
    default: return 2;
    }
}

std::string AirwayNameOf(const NavaidRecord& segment) {
    std::string name(RecordName(segment));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    return name;
}

constexpr std::array kGraphTypes = {NavaidType::RouteSegment, NavaidType::Waypoint, NavaidType::Vor,
                                    NavaidType::Ndb};

} // namespace

AirwayGraph AirwayGraph::Build(const CKivDoc& doc) {
    // The segments that can take part, and their two ends as points 2s, 2s + 1.
    std::vector<int32_t> segments;
    std::vector<Point> ends;
    segments.reserve(doc.routeIndex.size());
    ends.reserve(doc.routeIndex.size() * 2);
    for (const int32_t index : doc.routeIndex) {
        const NavaidRecord* record = doc.RecordAt(index);
        if (record == nullptr || record->type != NavaidType::RouteSegment ||
            !OnTheEarth(record->lat, record->lon) || !OnTheEarth(record->extra2, record->extra3))
            continue;
        segments.push_back(index);
        ends.push_back({record->lat, record->lon});
        ends.push_back({record->extra2, record->extra3});
    }

    // Ends that touch, directly or through others, are one node. An end at
    // the very position of one already in the hash joins what that one
    // touches and stays out of it, so that the many ends at one navaid do
    // not all meet each other.
    Clusters clusters(ends.size());
    {
        CellHash cells(ends.size());
        for (size_t i = 0; i < ends.size(); ++i) {
            const Point& p = ends[i];
            const auto self = static_cast<int32_t>(i);
            bool same = false;
            ForEachAround(cells, p, [&](int32_t other) {
                const Point& q = ends[static_cast<size_t>(other)];
                if (!Touch(p, q)) return;
                clusters.Join(self, other);
                same = same || (q.lat == p.lat && q.lon == p.lon);
            });
            if (!same) cells.Insert(CellKeyOf(p), self);
        }
    }

    AirwayGraph graph;
    // Nodes in the order of their first ends; each anchored at that end.
    std::vector<int32_t> nodeOfEnd(ends.size(), -1);
    std::vector<int32_t> anchorEnd;
    for (size_t i = 0; i < ends.size(); ++i) {
        const auto root = static_cast<size_t>(clusters.Root(static_cast<int32_t>(i)));
        if (nodeOfEnd[root] < 0) {
            nodeOfEnd[root] = static_cast<int32_t>(anchorEnd.size());
            anchorEnd.push_back(static_cast<int32_t>(root));
            graph.nodes_.push_back({ends[root].lat, ends[root].lon, kNoRecord});
        }
        nodeOfEnd[i] = nodeOfEnd[root];
    }

    // The fix nearest each node's anchor names it.
    {
        CellHash anchors(graph.nodes_.size());
        for (size_t n = 0; n < graph.nodes_.size(); ++n)
            anchors.Insert(CellKeyOf({graph.nodes_[n].lat, graph.nodes_[n].lon}),
                           static_cast<int32_t>(n));
        std::vector<double> bestMetres(graph.nodes_.size(), 0);
        for (const NavaidType type : {NavaidType::Vor, NavaidType::Ndb, NavaidType::Waypoint})
            for (const int32_t index : doc.TypeIndex(type)) {
                const NavaidRecord* fix = doc.RecordAt(index);
                if (fix == nullptr || fix->type != type || !OnTheEarth(fix->lat, fix->lon))
                    continue;
                const Point at{fix->lat, fix->lon};
                ForEachAround(anchors, at, [&](int32_t node) {
                    const auto n = static_cast<size_t>(node);
                    const Point& anchor = ends[static_cast<size_t>(anchorEnd[n])];
                    if (!Touch(at, anchor)) return;
                    const double metres = GreatCircleMetres(anchor.lat, anchor.lon, at.lat, at.lon);
                    AirwayNode& named = graph.nodes_[n];
                    if (named.fix != kNoRecord) {
                        const NavaidRecord& held = *doc.RecordAt(named.fix);
                        if (metres > bestMetres[n]) return;
                        if (metres == bestMetres[n]) {
                            const int rank = FixRank(type), heldRank = FixRank(held.type);
                            if (rank > heldRank || (rank == heldRank && index > named.fix)) return;
                        }
                    }
                    named.fix = index;
                    bestMetres[n] = metres;
                });
            }
        for (AirwayNode& node : graph.nodes_)
            if (const NavaidRecord* fix = doc.RecordAt(node.fix)) {
                node.lat = fix->lat;
                node.lon = fix->lon;
            }
    }

    // Two edges per segment between different nodes, stored by node.
    std::unordered_map<std::string, int32_t> airwayIds;
    std::vector<int32_t> airwayOfSegment(segments.size());
    graph.firstEdge_.assign(graph.nodes_.size() + 1, 0);
    for (size_t s = 0; s < segments.size(); ++s) {
        const int32_t a = nodeOfEnd[2 * s], b = nodeOfEnd[2 * s + 1];
        if (a == b) continue;
        const std::string name = AirwayNameOf(*doc.RecordAt(segments[s]));
        const auto [at, added] =
            airwayIds.emplace(name, static_cast<int32_t>(graph.airwayNames_.size()));
        if (added) graph.airwayNames_.push_back(name);
        airwayOfSegment[s] = at->second;
        ++graph.firstEdge_[static_cast<size_t>(a) + 1];
        ++graph.firstEdge_[static_cast<size_t>(b) + 1];
    }
    std::partial_sum(graph.firstEdge_.begin(), graph.firstEdge_.end(), graph.firstEdge_.begin());
    graph.edges_.resize(graph.firstEdge_.back());
    std::vector<size_t> filled(graph.firstEdge_.begin(), graph.firstEdge_.end() - 1);
    for (size_t s = 0; s < segments.size(); ++s) {
        const int32_t a = nodeOfEnd[2 * s], b = nodeOfEnd[2 * s + 1];
        if (a == b) continue;
        const AirwayNode &na = graph.nodes_[static_cast<size_t>(a)],
                         &nb = graph.nodes_[static_cast<size_t>(b)];
        const double metres = GreatCircleMetres(na.lat, na.lon, nb.lat, nb.lon);
        graph.edges_[filled[static_cast<size_t>(a)]++] = {b, airwayOfSegment[s], segments[s],
                                                          metres};
        graph.edges_[filled[static_cast<size_t>(b)]++] = {a, airwayOfSegment[s], segments[s],
                                                          metres};
    }
    return graph;
}

const AirwayGraph& AirwayGraphCache::For(const CKivDoc& doc) {
    std::array<uint64_t, 4> versions{};
    for (size_t i = 0; i < kGraphTypes.size(); ++i)
        versions[i] = doc.TypeIndexVersion(kGraphTypes[i]);
    if (!graph_ || doc_ != &doc || versions != versions_) {
        graph_ = AirwayGraph::Build(doc);
        doc_ = &doc;
        versions_ = versions;
        ++builds_;
    }
    return *graph_;
}

} // namespace kiv
