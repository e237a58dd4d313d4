#pragma once
// The airports among the records by cells of a quarter degree, so that the
// duplicate test of the readers (AirportExists) measures the few airports
// around a point instead of walking every record. The grid follows the
// records lazily: airports appended since the last look are indexed at the
// next one, and records that were emptied start it afresh.

#include "database/NavaidRecord.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace kiv {

class AirportGrid {
public:
    void Clear();

    // Calls `visit(index)` for every airport that may lie less than 0.1 degree
    // from the point in latitude and longitude (a few more besides), until a
    // call returns true; returns whether one did. Records whose coordinates
    // are not numbers are never visited: they match nothing.
    template <typename Visit>
    bool AnyNear(std::span<const NavaidRecord> records, double lat, double lon, Visit visit) {
        CatchUp(records);
        if (!InGrid(lat) || !InGrid(lon)) {
            for (const int32_t index : all_)
                if (visit(index)) return true;
            return false;
        }
        const int64_t row = Cell(lat), column = Cell(lon);
        for (int64_t r = row - 1; r <= row + 1; ++r)
            for (int64_t c = column - 1; c <= column + 1; ++c) {
                const auto cell = cells_.find(Key(r, c));
                if (cell == cells_.end()) continue;
                for (const int32_t index : cell->second)
                    if (visit(index)) return true;
            }
        for (const int32_t index : outside_)
            if (visit(index)) return true;
        return false;
    }

private:
    void CatchUp(std::span<const NavaidRecord> records);
    // Coordinates beyond this are kept in a list of their own (no valid
    // position comes near it; a damaged file may give anything).
    static bool InGrid(double degrees) { return degrees > -1e6 && degrees < 1e6; }
    static int64_t Cell(double degrees);
    static uint64_t Key(int64_t row, int64_t column) {
        return (static_cast<uint64_t>(row) << 32) ^ static_cast<uint32_t>(column);
    }

    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
    std::vector<int32_t> outside_; // finite coordinates outside the grid
    std::vector<int32_t> all_;     // every airport indexed, for points outside the grid
    size_t indexed_ = 0;           // records looked at so far
};

} // namespace kiv
