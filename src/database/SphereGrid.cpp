#include "database/SphereGrid.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

// Beyond this many degrees a coordinate loses too much precision in the
// haversine for the chord to stand in for it.
constexpr double kRegularDegrees = 1000;
// Cell numbers are packed into 21 bits each.
constexpr int64_t kIndexBias = int64_t{1} << 20;
constexpr double kSmallestCell = 4.0 / kIndexBias;

bool Regular(double lat, double lon) {
    return std::fabs(lat) <= kRegularDegrees && std::fabs(lon) <= kRegularDegrees;
}

} // namespace

SphereGrid::SphereGrid(double radiusMetres) {
    // A distance below R means a chord below 2 sin(R / diameter) <= 2 R / diameter.
    // With cells a little wider than that, every such point lies in one of the
    // 27 cells around the query's own.
    const double chord = 2 * radiusMetres / kEarthDiameterMetres;
    cell_ = std::max(chord * 1.01 + 1e-12, kSmallestCell);
}

namespace {

uint64_t Key(int64_t x, int64_t y, int64_t z) {
    return (static_cast<uint64_t>(x + kIndexBias) << 42) |
           (static_cast<uint64_t>(y + kIndexBias) << 21) | static_cast<uint64_t>(z + kIndexBias);
}

void CellOf(double lat, double lon, double cell, int64_t out[3]) {
    double xyz[3];
    UnitVector(lat, lon, xyz);
    for (int i = 0; i < 3; ++i) out[i] = static_cast<int64_t>(std::floor(xyz[i] / cell));
}

} // namespace

void SphereGrid::Insert(int32_t item, double lat, double lon) {
    if (!Regular(lat, lon)) {
        apart_.push_back(item);
        return;
    }
    int64_t c[3];
    CellOf(lat, lon, cell_, c);
    cells_[Key(c[0], c[1], c[2])].push_back(item);
}

bool SphereGrid::Candidates(double lat, double lon, std::vector<int32_t>& out) const {
    if (!Regular(lat, lon)) return false;
    out.insert(out.end(), apart_.begin(), apart_.end());
    int64_t c[3];
    CellOf(lat, lon, cell_, c);
    for (int64_t x = c[0] - 1; x <= c[0] + 1; ++x)
        for (int64_t y = c[1] - 1; y <= c[1] + 1; ++y)
            for (int64_t z = c[2] - 1; z <= c[2] + 1; ++z) {
                const auto found = cells_.find(Key(x, y, z));
                if (found != cells_.end())
                    out.insert(out.end(), found->second.begin(), found->second.end());
            }
    return true;
}

} // namespace kiv
