// The compiled companions of the waypoint and route files (*.wpt.c, *.rt.c),
// read instead of the text while they are newer.

#include "FixFileLoad.h"
#include "FuzzSupport.h"

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    return FixCompanionSeeds();
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kiv::fuzz::LoadFixCompanions(kiv::fuzz::Text(data, size));
    return 0;
}
