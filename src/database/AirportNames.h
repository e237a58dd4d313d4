#pragma once
// airports.dat: ICAO codes by position, which name the airports the scenery
// leaves without an ident, and its compiled companion airports.dat.c, read
// instead while it is newer (CKivDoc::LoadAirportNames). The readers are
// exposed for tests.

#include "database/NavaidRecord.h"
#include "platform/ByteReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

inline constexpr const char* kAirportNamesFile = "airports.dat";
// The longest code an entry holds; longer words are cut.
inline constexpr size_t kAirportCodeLength = sizeof(AirportNameEntry::icao) - 1;

// "%s %f%f\n" entries up to the first that does not give all three values;
// a line starting with ";" is a comment.
std::vector<AirportNameEntry> ParseAirportNames(std::string_view text);

// A signed 32-bit count, then per entry a signed 32-bit length, the code's
// bytes and two little-endian floats.
std::string EncodeAirportNames(const std::vector<AirportNameEntry>& entries);
// Nothing when a count or length is negative, a code is longer than an entry
// holds, or an entry runs past the end of the bytes.
std::optional<std::vector<AirportNameEntry>> DecodeAirportNames(ByteReader bytes);

} // namespace kiv
