#pragma once
// Items by position in cells of a fixed size in latitude and longitude, so a
// search confined to a small box (plain coordinate differences, no wrap at the
// date line) measures the few items near it instead of walking all of them.
// A query gives a superset of the items inside its box: the caller still
// applies its own exact test, in its own order, so results equal a full walk.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kiv {

class LatLonGrid {
public:
    LatLonGrid(double cellLat, double cellLon);

    void Clear();
    void Insert(int32_t item, double lat, double lon);
    bool empty() const { return cells_.empty() && apart_.empty(); }

    // Appends, in no particular order, every item whose latitude may differ
    // from `lat` by at most `halfLat` and whose longitude may differ from `lon`
    // by at most `halfLon`. False (nothing appended) when the box covers so
    // many cells that walking every item is cheaper.
    bool Candidates(double lat, double lon, double halfLat, double halfLon,
                    std::vector<int32_t>& out) const;

private:
    double cellLat_, cellLon_;
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
    // Items with a coordinate that is not a number or lies far outside the
    // earth's range (damaged files): offered to every query.
    std::vector<int32_t> apart_;
};

} // namespace kiv
