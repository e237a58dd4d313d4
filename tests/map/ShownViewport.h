#pragma once
// A viewport as a window of the given size shows it after its first draw.

#include "map/Viewport.h"

namespace kiv::test {

inline Viewport ShownViewport(int width, int height, bool flatWorld = true) {
    Viewport view;
    view.flatWorld = flatWorld;
    view.Resize(width, height);
    view.TakeSurfaceSize(width, height, false);
    view.redrawRequested = false;
    return view;
}

} // namespace kiv::test
