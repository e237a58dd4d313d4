#include "scenery/SeenNdbGrid.h"

#include <bit>
#include <cmath>

namespace kiv::bgl {

namespace {

// Cells of 0.2 degree: two NDBs less than 0.1 degree apart lie in the same
// cell or in neighbouring ones, whatever the rounding.
constexpr double kCellsPerDegree = 5;

int64_t Cell(double degrees) {
    const double cell = std::floor(degrees * kCellsPerDegree);
    // Damaged files give any value; far-off ones share the last cell.
    if (!(cell > -1e15)) return -1000000000000000;
    if (!(cell < 1e15)) return 1000000000000000;
    return static_cast<int64_t>(cell);
}

} // namespace

size_t SeenNdbGrid::KeyHash::operator()(const Key& key) const {
    uint64_t h = key.frequency * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(key.latCell) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(key.lonCell) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
}

SeenNdbGrid::Key SeenNdbGrid::KeyOf(double khz, double lat, double lon) {
    // +0.0 and -0.0 are the same frequency.
    return {std::bit_cast<uint64_t>(khz == 0 ? 0.0 : khz), Cell(lat), Cell(lon)};
}

bool SeenNdbGrid::Contains(const std::vector<SeenNdb>& seen, double khz, double lat, double lon) {
    if (seen.size() < taken_) { // a new file: the list was emptied
        cells_.clear();
        taken_ = 0;
    }
    for (; taken_ < seen.size(); ++taken_) {
        const SeenNdb& ndb = seen[taken_];
        cells_[KeyOf(ndb.frequency, ndb.lat, ndb.lon)].push_back(taken_);
    }
    const Key centre = KeyOf(khz, lat, lon);
    for (int64_t dLat = -1; dLat <= 1; ++dLat)
        for (int64_t dLon = -1; dLon <= 1; ++dLon) {
            const auto cell =
                cells_.find({centre.frequency, centre.latCell + dLat, centre.lonCell + dLon});
            if (cell == cells_.end()) continue;
            for (const size_t i : cell->second) {
                const SeenNdb& ndb = seen[i];
                if (ndb.frequency == khz && std::fabs(ndb.lat - lat) < 0.1 &&
                    std::fabs(ndb.lon - lon) < 0.1)
                    return true;
            }
        }
    return false;
}

} // namespace kiv::bgl
