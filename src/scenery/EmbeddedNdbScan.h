#pragma once
// NDB objects that files with an AFD block carry outside it, found by a scan
// of the whole file for their fixed 28-byte signature. An NDB already taken
// from the AFD block (same frequency, within 0.1 degree) is not added again.

#include "scenery/BglReadState.h"

namespace kiv::bgl {

// Every position from 0 to the file size - 80 is tested; after an NDB object
// the scan goes on 80 bytes further, after anything else at the next byte.
void ScanEmbeddedNdbs(BglReadState& state);

} // namespace kiv::bgl
