// airports.dat.c, the compiled companion read instead of airports.dat while
// it is newer.

#include "AirportNamesLoad.h"
#include "FuzzSupport.h"

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    return AirportNamesCompanionSeeds();
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kiv::fuzz::LoadAirportNamesCompanion(kiv::fuzz::Text(data, size));
    return 0;
}
