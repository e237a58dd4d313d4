#pragma once
// The numbers of label placement.

namespace kiv {

// Radians: candidates 7.5 degrees apart, around the circle from 75 degrees
// above the horizontal to the right; the fan of the Beside mode from 15 to 90
// degrees either side.
inline constexpr double kLabelAngleStep = 0.1308996939;
inline constexpr double kLabelFirstAngle = -1.308996939;
inline constexpr double kLabelFullCircle = 6.2831853072;
inline constexpr double kLabelFanFirst = 0.2617993878;
inline constexpr double kLabelFanLast = 1.5707963268;
// The circle widens by this factor from pass to pass while it is below
// kLabelLastRadius times the first: twelve passes.
inline constexpr double kLabelWidening = 1.15;
inline constexpr double kLabelLastRadius = 5;

// Pixels: the side of a cell of the grid that finds the labels near a place,
// as a power of two (32), and how far beyond each edge of the surface the
// grid reaches (labels of points near the edge are moved out that far).
inline constexpr int kLabelCellShift = 5;
inline constexpr int kLabelGridMargin = 256;

} // namespace kiv
