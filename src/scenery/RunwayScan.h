#pragma once
// Runway definitions inside the object data. The header does not address
// them: they are found by a byte scan for their signature, and only those
// that decode to a plausible runway are taken. After a runway the scan goes
// on 30 bytes further, after anything else at the next byte.

#include "platform/ByteReader.h"
#include "scenery/BglReadState.h"

#include <cstddef>
#include <vector>

namespace kiv::bgl {

// Scans the positions [begin, end) of the file and adds the runways found;
// a probe stops at the first.
void ScanObjectDataForRunways(BglReadState& state, size_t begin, size_t end);

// The scan in pieces: appends the positions of the runways defined at
// [begin, end) to `found` and returns where the scan goes on (at or after end).
size_t FindRunways(const ByteReader& file, size_t begin, size_t end, std::vector<size_t>& found);
// Adds the runways at the positions FindRunways gave, in order.
void AddRunways(BglReadState& state, const std::vector<size_t>& found);

} // namespace kiv::bgl
