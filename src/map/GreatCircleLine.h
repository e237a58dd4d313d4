#pragma once
// A great circle between two positions as straight pieces on the window:
// halved at its great-circle midpoint until each piece is shorter than
// 80 · √magnification pixels, and each short piece kept or dropped by where
// its ends fall. The caller draws the pieces it is given.

#include "map/Viewport.h"

#include <functional>

namespace kiv {

using LineSink = std::function<void(int x1, int y1, int x2, int y2)>;

// True when every piece was drawn. Nothing is drawn, and false returned, when
// the two positions are the same. In the flat world a piece that reaches into
// the surface (0, 0, drawWidth, drawHeight) is drawn even when its ends lie
// outside the box.
bool TraceGreatCircle(const Viewport& view, double lon1, double lat1, double lon2, double lat2,
                      const LineSink& drawLine, int depth = 0);

} // namespace kiv
