#pragma once
// Seeds shared by the BGL targets: the test fixtures of both layouts, both
// in one file, and a declination file whose grid is cut short.

#include <string>
#include <vector>

namespace kiv::fuzz {

std::vector<std::string> BglSeeds();

} // namespace kiv::fuzz
