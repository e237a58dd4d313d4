#pragma once
// The map's scale bar: a round ground length in nautical miles, 1, 2 or 5
// times a power of ten, of about a fifth of the window's width, measured
// east-west at the window's center (the flat world stretches a degree of
// longitude by 1 / cos(latitude), so the bar holds for the center's latitude).

#include "map/Viewport.h"

#include <optional>
#include <string>

namespace kiv {

struct ScaleBar {
    double lengthNm = 0;
    int pixels = 0;    // its length on the window, truncated
    std::string label; // "50 nm", "0.2 nm"
};

// Nothing for a surface of no size, or where east-west has no length (a
// center at a pole, or beyond one in a tall flat world).
std::optional<ScaleBar> ScaleBarOf(const Viewport& view);

// Pixels per nautical mile east-west at the window's center; 0 where the
// scale bar has none.
double PixelsPerNmAtCenter(const Viewport& view);

// The length of 1, 2 or 5 times a power of ten nearest `nm` (positive) on a
// logarithmic scale: the bar is never more than about 1.6 times longer or
// shorter than asked for.
double RoundScaleLength(double nm);

} // namespace kiv
