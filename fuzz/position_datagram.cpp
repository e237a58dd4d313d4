// The position datagram another copy of the program sends over UDP: any
// bytes from anyone on the network, decoded into an incoming aircraft.

#include "FuzzSupport.h"
#include "link/AircraftState.h"
#include "link/NetworkSharing.h"

#include <cmath>

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    AircraftState state;
    state.latitude = 47.45;
    state.longitude = -122.31;
    state.heading = 165;
    state.altitude = 4500;
    state.groundSpeed = 140;
    state.magVar = -15.5;
    SetCallsign(state, "N172KV");
    std::string seed;
    Append(seed, EncodeAircraftState(state));
    std::string noZero = seed;
    for (size_t i = 48; i < 80; ++i) noZero[i] = 'X'; // a callsign with no end
    return {seed, noZero, seed.substr(0, 79), seed + '\0'};
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const auto entry = AircraftFromDatagram(fuzz::Bytes(data, size), {0x7F000001, 47747});
    if (!entry) return 0;
    const AircraftState& state = entry->state;
    KIV_FUZZ_CHECK(size == kAircraftStateSize);
    KIV_FUZZ_CHECK(std::isfinite(state.latitude) && std::fabs(state.latitude) <= 90);
    KIV_FUZZ_CHECK(std::isfinite(state.longitude) && std::fabs(state.longitude) <= 180);
    KIV_FUZZ_CHECK(std::isfinite(state.heading) && std::isfinite(state.altitude) &&
                   std::isfinite(state.groundSpeed) && std::isfinite(state.magVar));
    KIV_FUZZ_CHECK(state.callsign.size() <= kCallsignMax);
    KIV_FUZZ_CHECK(state.callsign.find('\0') == std::string::npos);
    KIV_FUZZ_CHECK(IsNetworkSource(entry->source));
    return 0;
}
