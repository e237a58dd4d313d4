#pragma once
// The numbers the geodesy and every stored format depend on, written exactly
// as the formulas need them. Nothing else retypes them.

namespace kiv {

// Degrees to radians; radians go back to degrees by dividing by the same value.
inline constexpr double kDegToRad = 0.01745329252;
// Twice the earth radius (6367311.80825677 m): the earth is a sphere throughout.
inline constexpr double kEarthDiameterMetres = 12734623.61651354;
inline constexpr double kMetresPerNm = 1852.0;
// Metres in one degree of a great circle (diameter / 2 * kDegToRad), as the
// formats and the map write it.
inline constexpr double kMetresPerDegree = 111130.55555555556;
// feet × kMetresPerFoot = metres
inline constexpr double kMetresPerFoot = 0.3048;

} // namespace kiv
