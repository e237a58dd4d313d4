#pragma once
// The pens of the background layers: the outline maps, the fancy maps'
// world outline and first colour, and the flight track.

#include "map/MapStrokes.h"

namespace kiv {

inline constexpr RgbColor kBlack{0, 0, 0};
inline constexpr RgbColor kLightGrey{192, 192, 192};
inline constexpr RgbColor kRed{255, 0, 0};

inline constexpr LineStyle kBlackPen{kBlack, 1, LineDash::Solid};
inline constexpr LineStyle kOutlineMapPen{kLightGrey, 1, LineDash::Solid};
inline constexpr LineStyle kFlightTrackPen{kRed, 1, LineDash::Solid};

} // namespace kiv
