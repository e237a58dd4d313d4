#pragma once
// The tests build outline map files with the program's own writer
// (database/OutlineMapWriter.h); these names keep the tests' spelling of it.

#include "database/OutlineMapWriter.h"

namespace kiv::test {

using kiv::OutlineAt;
using kiv::OutlinePair;
using kiv::OutlinePolylines;
using kiv::WriteOutlineMap;

} // namespace kiv::test
