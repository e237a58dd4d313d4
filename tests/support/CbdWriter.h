#pragma once
// The tests build fancy-map line files with the program's own writer
// (map/CbdWriter.h); these names keep the tests' spelling of it.

#include "map/CbdWriter.h"

namespace kiv::test {

using kiv::CbdBoxSpec;
using kiv::CbdFourWordStroke;
using kiv::CbdLayout;
using kiv::CbdOneWordStroke;
using kiv::CbdSegmentSpec;
using kiv::CbdStraightSegment;
using kiv::CbdStrokeSpec;
using kiv::WriteCbd;

// Written from the format's table, not from the reader's constant, so that
// the tests check that constant too.
inline constexpr int32_t kCbdFileMagic = 544669698; // 0x20770002

} // namespace kiv::test
