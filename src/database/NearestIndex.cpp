#include "database/NearestIndex.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

constexpr uint32_t kLeafSize = 8;
// The best distance a search starts with; half the circumference measures
// 20003499.9999 m, so every record with a position qualifies.
constexpr double kFarthestQualifying = 20003500;
// The chord-derived bound and the haversine value differ by rounding only:
// well under a millimetre, and under 0.2 m near the antipode where asin is
// steep. A bound lowered by this much can never hide a nearer record.
constexpr double kBoundSlackMetres = 2.0;
// Within this many degrees the radians of a coordinate and of a difference of
// two are exact to far below a millimetre, so the tree's bounds hold; beyond
// it (no real position) the point on the sphere and the haversine's angle can
// part arbitrarily.
constexpr double kTreeDegrees = 1000;

bool WithinTree(double lat, double lon) {
    return std::fabs(lat) <= kTreeDegrees && std::fabs(lon) <= kTreeDegrees;
}

// Haversine metres for a chord of the unit sphere: asin(chord / 2) × diameter.
double MetresForChord(double chord) {
    return std::asin(std::min(1.0, chord / 2)) * kEarthDiameterMetres;
}

} // namespace

struct NearestIndex::Best {
    double metres = kFarthestQualifying;
    int32_t record = -1;

    void Offer(double metres_, int32_t record_) {
        // First qualifying record: strictly nearer than the start value. Then
        // nearer wins, and an equal distance goes to the earlier record.
        if (metres_ < metres || (record >= 0 && metres_ == metres && record_ < record)) {
            metres = metres_;
            record = record_;
        }
    }
};

void NearestIndex::Clear() {
    points_.clear();
    points_.shrink_to_fit();
    apart_.clear();
    apart_.shrink_to_fit();
    nodes_.clear();
    nodes_.shrink_to_fit();
}

void NearestIndex::Build(std::span<const NavaidRecord> records, std::span<const int32_t> candidates,
                         NavaidType type) {
    Clear();
    for (const int32_t index : candidates) {
        const NavaidRecord& record = records[static_cast<size_t>(index)];
        // A position that is not a number measures as NaN, which no scan keeps.
        if (record.type != type || !std::isfinite(record.lat) || !std::isfinite(record.lon))
            continue;
        Point point{};
        UnitVector(record.lat, record.lon, point.xyz);
        point.lat = record.lat;
        point.lon = record.lon;
        point.record = index;
        (WithinTree(record.lat, record.lon) ? points_ : apart_).push_back(point);
    }
    if (!points_.empty()) {
        nodes_.reserve(2 * points_.size() / kLeafSize + 1);
        BuildNode(0, static_cast<uint32_t>(points_.size()));
    }
}

int32_t NearestIndex::BuildNode(uint32_t begin, uint32_t end) {
    Node node{};
    node.begin = begin;
    node.end = end;
    for (int axis = 0; axis < 3; ++axis) {
        node.lo[axis] = points_[begin].xyz[axis];
        node.hi[axis] = points_[begin].xyz[axis];
    }
    for (uint32_t i = begin + 1; i < end; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            node.lo[axis] = std::min(node.lo[axis], points_[i].xyz[axis]);
            node.hi[axis] = std::max(node.hi[axis], points_[i].xyz[axis]);
        }
    const auto self = static_cast<int32_t>(nodes_.size());
    nodes_.push_back(node);
    if (end - begin <= kLeafSize) return self;

    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (node.hi[a] - node.lo[a] > node.hi[axis] - node.lo[axis]) axis = a;
    const uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(points_.begin() + begin, points_.begin() + middle, points_.begin() + end,
                     [axis](const Point& a, const Point& b) { return a.xyz[axis] < b.xyz[axis]; });
    const int32_t left = BuildNode(begin, middle);
    const int32_t right = BuildNode(middle, end);
    nodes_[static_cast<size_t>(self)].left = left;
    nodes_[static_cast<size_t>(self)].right = right;
    return self;
}

namespace {

// Lower bound of the haversine distance from the query to anything in the box.
template <typename Node> double BoundMetres(const Node& node, const double query[3]) {
    double squared = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double gap =
            std::max({node.lo[axis] - query[axis], 0.0, query[axis] - node.hi[axis]});
        squared += gap * gap;
    }
    return MetresForChord(std::sqrt(squared)) - kBoundSlackMetres;
}

} // namespace

void NearestIndex::Search(int32_t nodeIndex, const double query[3], double lat, double lon,
                          int32_t except, Best& best, int64_t& measured) const {
    const Node& node = nodes_[static_cast<size_t>(nodeIndex)];
    if (node.left < 0) {
        for (uint32_t i = node.begin; i < node.end; ++i) {
            const Point& point = points_[i];
            if (point.record == except) continue;
            best.Offer(GreatCircleMetres(lat, lon, point.lat, point.lon), point.record);
        }
        measured += node.end - node.begin;
        return;
    }
    const Node& left = nodes_[static_cast<size_t>(node.left)];
    const Node& right = nodes_[static_cast<size_t>(node.right)];
    double leftBound = BoundMetres(left, query);
    double rightBound = BoundMetres(right, query);
    int32_t first = node.left, second = node.right;
    if (rightBound < leftBound) {
        std::swap(first, second);
        std::swap(leftBound, rightBound);
    }
    // A box whose bound equals the best may still hold an earlier record at
    // the same distance, so only a strictly larger bound prunes.
    if (!(leftBound > best.metres)) Search(first, query, lat, lon, except, best, measured);
    if (!(rightBound > best.metres)) Search(second, query, lat, lon, except, best, measured);
}

int32_t NearestIndex::Nearest(double lat, double lon, int64_t& measured, int32_t except) const {
    Best best;
    const auto measure = [&](const std::vector<Point>& points) {
        for (const Point& point : points)
            if (point.record != except)
                best.Offer(GreatCircleMetres(lat, lon, point.lat, point.lon), point.record);
        measured += static_cast<int64_t>(points.size());
    };
    if (!points_.empty() && WithinTree(lat, lon)) {
        double query[3];
        UnitVector(lat, lon, query);
        if (!(BoundMetres(nodes_[0], query) > best.metres))
            Search(0, query, lat, lon, except, best, measured);
    } else {
        measure(points_);
    }
    measure(apart_);
    return best.record;
}

} // namespace kiv
