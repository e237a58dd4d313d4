#pragma once
// The AFD block (airport facility data) of newer BGL files: up to four
// blocks of sub-records, of which the airport, VOR and NDB directories are
// read. Records from it name the file by its path.

#include "scenery/BglReadState.h"

#include <cstdint>

namespace kiv::bgl {

// Reads the blocks from the absolute offset `firstBlock`. A block in another
// language than 1033 ends the reading. NDBs of the NDB directories are also
// kept in the document's seenNdbs.
void ReadAfdBlock(BglReadState& state, int64_t firstBlock);

} // namespace kiv::bgl
