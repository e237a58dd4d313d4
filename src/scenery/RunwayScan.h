#pragma once
// Runway definitions inside the object data. The header does not address
// them: they are found by a byte scan for their signature, and only those
// that decode to a plausible runway are taken.

#include "scenery/BglReadState.h"

#include <cstddef>

namespace kiv::bgl {

// Scans the positions [begin, end) of the file. After a runway the scan goes
// on 30 bytes further, after anything else at the next byte.
void ScanObjectDataForRunways(BglReadState& state, size_t begin, size_t end);

} // namespace kiv::bgl
