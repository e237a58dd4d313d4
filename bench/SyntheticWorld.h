#pragma once
// A made-up world for benchmarks: records of one type clustered the way real
// navaids are (around towns, thinning out over the oceans), reproducible from a seed.

#include "database/KivDoc.h"

#include <cstdint>
#include <vector>

namespace kiv::bench {

struct Position {
    double lat, lon;
};

// Appends `count` records of `type` and rebuilds the type indexes.
void AddSyntheticRecords(CKivDoc& doc, NavaidType type, int count, uint32_t seed);

// Positions anywhere between the polar circles, uniformly by area.
std::vector<Position> RandomQueries(int count, uint32_t seed);

} // namespace kiv::bench
