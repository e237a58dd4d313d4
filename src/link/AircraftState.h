#pragma once
// One aircraft's position as the link hands it on: the own aircraft, a
// simulator AI slot or another copy's aircraft. Its 80-byte little-endian
// form is also the network datagram of position sharing.

#include "platform/ByteReader.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kiv {

inline constexpr size_t kAircraftStateSize = 80;
inline constexpr size_t kCallsignSize = 30; // zero-terminated
inline constexpr size_t kCallsignMax = kCallsignSize - 1;

struct AircraftState {
    double latitude = 0;    // degrees, north positive
    double longitude = 0;   // degrees, east positive
    double heading = 0;     // true, degrees
    double altitude = 0;    // feet
    double groundSpeed = 0; // knots
    double magVar = 0;      // added to a true direction gives the magnetic one
    std::string callsign;   // at most kCallsignMax characters; empty when none
};

// The callsign cut to kCallsignMax characters, never overrunning its field.
void SetCallsign(AircraftState& state, std::string_view callsign);

// True when every value is finite and the position lies on the globe
// (latitude within -90..90, longitude within -180..180): what the map can
// show. Positions from a simulator bridge or another copy are checked with it.
bool OnTheGlobe(const AircraftState& state);

// Offsets 0..47 the six doubles, 48 the callsign (zero-filled), 78 two zero bytes.
std::array<std::byte, kAircraftStateSize> EncodeAircraftState(const AircraftState& state);

// Nothing unless the bytes are exactly kAircraftStateSize long. The callsign
// ends at its first zero byte and is cut to kCallsignMax characters.
std::optional<AircraftState> DecodeAircraftState(const ByteReader& bytes);

} // namespace kiv
