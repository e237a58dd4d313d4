#pragma once
// NDB objects that files with an AFD block carry outside it, found by a scan
// of the whole file for their fixed 28-byte signature. An NDB already taken
// from the AFD block (same frequency, within 0.1 degree) is not added again.

#include "scenery/BglReadState.h"

#include <cstddef>

namespace kiv::bgl {

// Tests the positions [from, to), as far as an object fits before the end
// of the file (the whole scan runs from 0 to the file size - 80), and
// returns where the scan goes on: after an NDB object 80 bytes further,
// after anything else at the next byte.
size_t ScanEmbeddedNdbs(BglReadState& state, size_t from, size_t to);

} // namespace kiv::bgl
