/*
 * Packs an aircraft state into a fixed 80-byte record, unpacks it again and judges whether a state
 * can be shown. Encoding and decoding list the same six doubles, and the two lists must keep the
 * same order or values would swap places. Decoding checks only the length; whether the numbers
 * make sense is left to OnTheGlobe.
 */
#include "link/AircraftState.h"

#include "platform/FiniteNumber.h"

#include <algorithm>
#include <cstring>

namespace kiv {

namespace {

constexpr size_t kCallsignAt = 48;

void PutDouble(std::array<std::byte, kAircraftStateSize>& out, size_t at, double value) {
    std::memcpy(out.data() + at, &value, sizeof value);
}

} // namespace

void SetCallsign(AircraftState& state, std::string_view callsign) {
    state.callsign = std::string(callsign.substr(0, kCallsignMax));
}

bool OnTheGlobe(const AircraftState& state) {
    for (const double value : {state.heading, state.altitude, state.groundSpeed, state.magVar})
        if (!IsFiniteNumber(value)) return false;
    return IsFiniteWithin(state.latitude, -90, 90) && IsFiniteWithin(state.longitude, -180, 180);
}

std::array<std::byte, kAircraftStateSize> EncodeAircraftState(const AircraftState& state) {
    std::array<std::byte, kAircraftStateSize> out{};
    const double values[] = {state.latitude, state.longitude,   state.heading,
                             state.altitude, state.groundSpeed, state.magVar};
    // Value i starts at byte 8 * i, so magVar, the sixth, takes 40..47 and ends where the callsign
    // begins.
    for (size_t i = 0; i < std::size(values); ++i) PutDouble(out, i * sizeof(double), values[i]);
    // At most 29 bytes go to 48..76, so byte 77 keeps its zero and ends the text.
    const size_t length = std::min(state.callsign.size(), kCallsignMax);
    std::memcpy(out.data() + kCallsignAt, state.callsign.data(), length);
    return out;
}

std::optional<AircraftState> DecodeAircraftState(const ByteReader& bytes) {
    if (bytes.size() != kAircraftStateSize) return std::nullopt;
    AircraftState state;
    double* fields[] = {&state.latitude, &state.longitude,   &state.heading,
                        &state.altitude, &state.groundSpeed, &state.magVar};
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = *bytes.f64(i * sizeof(double));
    state.callsign = bytes.text(kCallsignAt, kCallsignMax);
    return state;
}

} // namespace kiv
