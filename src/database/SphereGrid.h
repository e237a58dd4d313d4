#pragma once
// Items by position in cubic cells of the unit sphere's surrounding space,
// sized for one search radius, so "which items lie within R metres" (great
// circle, wrapping at the date line and over the poles) measures only the
// items of the 27 cells around the query. A query gives a superset: the caller
// applies its own exact distance test, in its own order.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kiv {

class SphereGrid {
public:
    explicit SphereGrid(double radiusMetres);

    void Insert(int32_t item, double lat, double lon);

    // Appends, in no particular order, every item that may lie within the
    // radius of (lat, lon) as GreatCircleMetres measures it. False (nothing
    // appended) for a query point far outside the earth's coordinates, where
    // only a walk over every item gives the answer.
    bool Candidates(double lat, double lon, std::vector<int32_t>& out) const;

private:
    double cell_; // edge of a cell, in units of the sphere's radius
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
    // Items whose position is not a number or lies far outside the earth's
    // range (damaged files): offered to every query.
    std::vector<int32_t> apart_;
};

} // namespace kiv
