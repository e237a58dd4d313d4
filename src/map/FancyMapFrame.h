#pragma once
// What one drawing of the fancy maps is given: the surface and the part of
// the view their projection uses.

#include "map/Viewport.h"

namespace kiv {

struct FancyMapFrame {
    int width = 0; // the surface: the window's client area, or the printed page
    int height = 0;
    bool flatWorld = true;
    int magnification = 1;
    double centerLat = 0; // degrees
    double centerLon = 0;
    bool printing = false;
    bool forceBlackPrinting = false; // "forceBlackPrinting": black lines on paper
};

inline FancyMapFrame FancyMapFrameOf(const Viewport& view, bool printing, bool forceBlackPrinting) {
    return {view.drawWidth, view.drawHeight, view.flatWorld, view.magnification,
            view.centerLat, view.centerLon,  printing,       forceBlackPrinting};
}

} // namespace kiv
