#pragma once
// A k-d tree over the records of one type, as points on the unit sphere, that
// answers "which record is nearest" exactly as a full scan with the haversine
// distance would: the same distance function decides, ties go to the lower
// record index, and only records nearer than 20003500 m qualify. The tree only
// decides which records need to be measured at all. Positions beyond 1000
// degrees, where a point's place on the sphere is lost to rounding, stay
// outside the tree and are measured on every search; so is everything for a
// search from such a position.

#include "database/NavaidRecord.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

class NearestIndex {
public:
    // Indexes the records listed in `candidates` (in record order) whose type is `type`.
    void Build(std::span<const NavaidRecord> records, std::span<const int32_t> candidates,
               NavaidType type);
    void Clear();
    bool empty() const { return points_.empty() && apart_.empty(); }

    // The nearest record's index, or -1. `measured` grows by the number of
    // records whose distance was computed. Record `except` (if not -1) is
    // passed over, as a scan that skips it would.
    int32_t Nearest(double lat, double lon, int64_t& measured, int32_t except = -1) const;

private:
    struct Point {
        double xyz[3];
        double lat, lon;
        int32_t record;
    };
    struct Node {
        double lo[3], hi[3];
        uint32_t begin, end;           // points_[begin, end)
        int32_t left = -1, right = -1; // children; -1 for a leaf
    };
    struct Best;

    int32_t BuildNode(uint32_t begin, uint32_t end);
    void Search(int32_t node, const double query[3], double lat, double lon, int32_t except,
                Best& best, int64_t& measured) const;

    std::vector<Point> points_; // in the tree
    std::vector<Point> apart_;  // finite but beyond the tree's reach
    std::vector<Node> nodes_;
};

} // namespace kiv
