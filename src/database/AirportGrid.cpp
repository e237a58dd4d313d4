/*
 * Files the indices of airport records under their cell, resuming each time at the first record
 * not yet looked at; the indices fit only while earlier records keep their places.
 */
#include "database/AirportGrid.h"

#include <cmath>

namespace kiv {

namespace {

constexpr double kCellsPerDegree = 4; // cells wider than the 0.1 degree box, so nine cover it

} // namespace

void AirportGrid::Clear() {
    cells_.clear();
    outside_.clear();
    all_.clear();
    indexed_ = 0;
}

// Floor, not truncation, keeps the cells equally wide across zero: 0.1 gives 0 and -0.1 gives -1.
int64_t AirportGrid::Cell(double degrees) {
    return static_cast<int64_t>(std::floor(degrees * kCellsPerDegree));
}

void AirportGrid::CatchUp(std::span<const NavaidRecord> records) {
    if (records.size() < indexed_) Clear();
    for (; indexed_ < records.size(); ++indexed_) {
        const NavaidRecord& record = records[indexed_];
        if (record.type != NavaidType::Airport || !std::isfinite(record.lat) ||
            !std::isfinite(record.lon))
            continue;
        const auto index = static_cast<int32_t>(indexed_);
        all_.push_back(index);
        if (InGrid(record.lat) && InGrid(record.lon))
            cells_[Key(Cell(record.lat), Cell(record.lon))].push_back(index);
        else
            outside_.push_back(index);
    }
}

} // namespace kiv
