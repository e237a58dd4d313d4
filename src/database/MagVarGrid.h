#pragma once
// The one-degree world grid of magnetic variation: 360 longitude columns of
// 181 latitude rows, each an unsigned word of 360/65536 degree, east positive.
// magvar.kiv holds exactly these words in index order, little-endian.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv {

inline constexpr size_t kMagVarColumns = 360;
inline constexpr size_t kMagVarRows = 181;
inline constexpr size_t kMagVarWords = kMagVarColumns * kMagVarRows; // 65160
inline constexpr size_t kMagVarFileBytes = kMagVarWords * 2;         // 130320
// The grid starts this far into a declination file's variation section.
inline constexpr size_t kMagVarSectionHeader = 8;
inline constexpr const char* kMagVarFileName = "magvar.kiv";

// The word of the grid point nearest to the position (halves round up), or
// nothing for a position that is not a number.
std::optional<size_t> MagVarWordIndex(double lat, double lon);

// A word as degrees, west positive (a magnetic direction is true + this).
double MagVarWordToWestPositive(uint16_t word);

// The word nearest to a variation in degrees, east positive (any value; it
// wraps); 0 for a value that is not a number.
uint16_t MagVarWordFromEastDegrees(double east);

// The bytes of magvar.kiv for a grid of kMagVarWords words.
std::string MagVarFileBytes(const std::vector<uint16_t>& grid);

} // namespace kiv
