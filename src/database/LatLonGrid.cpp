#include "database/LatLonGrid.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

// Coordinates beyond this many degrees are kept out of the cells, so cell
// numbers stay small and exact.
constexpr double kRegularDegrees = 1000;
constexpr double kSlackCells = 1e-6;
// A query visiting more cells than this walks every item instead.
constexpr double kMostCellsPerQuery = 4096;

bool Regular(double lat, double lon) {
    return std::fabs(lat) <= kRegularDegrees && std::fabs(lon) <= kRegularDegrees;
}

int64_t CellOf(double value, double cell) {
    return static_cast<int64_t>(std::floor(value / cell));
}

uint64_t Key(int64_t row, int64_t column) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) |
           static_cast<uint32_t>(column);
}

} // namespace

LatLonGrid::LatLonGrid(double cellLat, double cellLon) : cellLat_(cellLat), cellLon_(cellLon) {}

void LatLonGrid::Clear() {
    cells_.clear();
    apart_.clear();
    apart_.shrink_to_fit();
}

void LatLonGrid::Insert(int32_t item, double lat, double lon) {
    if (!Regular(lat, lon)) {
        apart_.push_back(item);
        return;
    }
    cells_[Key(CellOf(lat, cellLat_), CellOf(lon, cellLon_))].push_back(item);
}

bool LatLonGrid::Candidates(double lat, double lon, double halfLat, double halfLon,
                            std::vector<int32_t>& out) const {
    // A box around a point that is not a number holds no regular item.
    if (!(std::isfinite(lat) && std::isfinite(lon) && halfLat >= 0 && halfLon >= 0)) {
        out.insert(out.end(), apart_.begin(), apart_.end());
        return true;
    }
    // A millionth of a cell more on each side absorbs the rounding of the
    // divisions (below 1e-9 cells for coordinates within kRegularDegrees);
    // regular items only occupy the cells within kRegularDegrees, so clamping
    // loses none.
    const auto range = [](double center, double half, double cell, int64_t& first, int64_t& last) {
        const double limit = std::ceil(kRegularDegrees / cell) + 2;
        first = static_cast<int64_t>(
            std::clamp(std::floor((center - half) / cell - kSlackCells), -limit, limit));
        last = static_cast<int64_t>(
            std::clamp(std::floor((center + half) / cell + kSlackCells), -limit, limit));
    };
    int64_t firstRow, lastRow, firstColumn, lastColumn;
    range(lat, halfLat, cellLat_, firstRow, lastRow);
    range(lon, halfLon, cellLon_, firstColumn, lastColumn);
    const double visits = static_cast<double>(lastRow - firstRow + 1) *
                          static_cast<double>(lastColumn - firstColumn + 1);
    if (visits > kMostCellsPerQuery) return false;
    out.insert(out.end(), apart_.begin(), apart_.end());
    for (int64_t row = firstRow; row <= lastRow; ++row)
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            const auto cell = cells_.find(Key(row, column));
            if (cell != cells_.end())
                out.insert(out.end(), cell->second.begin(), cell->second.end());
        }
    return true;
}

} // namespace kiv
