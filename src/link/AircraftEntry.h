#pragma once
// One aircraft as the lists keep it: its state, where it came from and when
// it was last drawn on the map. Two entries are the same aircraft when their
// 16-byte source addresses are equal.

#include "link/AircraftState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kiv {

// The source as an IPv4 socket address laid out as received (family 2 as a
// little-endian 16-bit word, port and address in network order, eight zero
// bytes); for AI traffic the first 32-bit word is -100 - slot number and the
// rest zero; all zero for the own aircraft.
using SourceAddress = std::array<std::byte, 16>;

struct AircraftEntry {
    AircraftState state;
    SourceAddress source{};
    int64_t lastDrawn = 0; // wall-clock seconds; zero while new
};

SourceAddress OwnAircraftSource();
SourceAddress TrafficSource(int slot);
// `address` and `port` in host order.
SourceAddress NetworkSource(uint32_t address, uint16_t port);

// Whether the address is another copy's (an IPv4 socket address).
bool IsNetworkSource(const SourceAddress& source);
// The dotted form of the IPv4 field ("192.168.1.20"), for aircraft without a callsign.
std::string DottedAddress(const SourceAddress& source);

} // namespace kiv
