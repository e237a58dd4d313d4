// airports.dat: ICAO codes by position, compiled into airports.dat.c on the
// first load and read from that on the next.

#include "AirportNamesLoad.h"
#include "FuzzSupport.h"

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    return AirportNamesTextSeeds();
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kiv::fuzz::LoadAirportNamesText(kiv::fuzz::Text(data, size));
    return 0;
}
