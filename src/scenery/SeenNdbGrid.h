#pragma once
// The NDBs an AFD block gave, by frequency and position, so that the scan
// for embedded NDB objects finds "the same NDB" (same frequency, within 0.1
// degree) in constant time instead of looking at every one of them.

#include "database/NavaidRecord.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kiv::bgl {

class SeenNdbGrid {
public:
    // True when `seen` holds an NDB of that frequency within 0.1 degree of
    // latitude and of longitude. `seen` only grows while one file is read;
    // the entries added since the last call are taken in first.
    bool Contains(const std::vector<SeenNdb>& seen, double khz, double lat, double lon);

private:
    struct Key {
        uint64_t frequency; // the double's bits: frequencies are compared exactly
        int64_t latCell, lonCell;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    static Key KeyOf(double khz, double lat, double lon);

    std::unordered_map<Key, std::vector<size_t>, KeyHash> cells_;
    size_t taken_ = 0; // entries of `seen` in cells_
};

} // namespace kiv::bgl
