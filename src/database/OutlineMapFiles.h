#pragma once
// The simple outline map files (*.map in the program directory): pairs of
// little-endian signed 32-bit values, latitude first, without a header. The
// pair (0, 0) ends a polyline. CKivDoc::LoadOutlineMaps reads them.

#include <cstdint>

namespace kiv {

inline constexpr const char* kOutlineMapExtension = ".map";
inline constexpr const char* kOutlineMapOpenError = "Error opening map file ";

// ±2^31 units are ±90 degrees of latitude and ±180 degrees of longitude.
inline constexpr double kOutlineUnitsPerHalfRange = 2147483648.0;

inline double OutlineLatitude(int32_t value) {
    return value * 90.0 / kOutlineUnitsPerHalfRange;
}
inline double OutlineLongitude(int32_t value) {
    return value * 180.0 / kOutlineUnitsPerHalfRange;
}

} // namespace kiv
