#pragma once
// Procedure stores for the targets of the procedure files: a store made
// with the test fixtures, and a comparison of two stores.

#include "procedures/DpStarDb.h"

namespace kiv::fuzz {

// Airports with DPs and STARs, a name with the characters the XML form escapes.
CDpStarDb SeedStore();

// Same airports, procedures and waypoints in the same order; coordinates
// bit for bit, so that NaN equals itself.
bool SameStore(const CDpStarDb& a, const CDpStarDb& b);

} // namespace kiv::fuzz
