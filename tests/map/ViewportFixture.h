#pragma once
// Viewports as a window shows them after its first draw, and checks of their box.

#include "map/Viewport.h"

#include <gtest/gtest.h>
#include <string>

namespace kiv::test {

inline Viewport ShownViewport(int width, int height, bool flatWorld = true) {
    Viewport view;
    view.flatWorld = flatWorld;
    view.Resize(width, height);
    view.TakeSurfaceSize(width, height, false);
    view.redrawRequested = false;
    return view;
}

// A window of some size, centered somewhere at some zoom level.
struct ViewSetting {
    bool flat;
    int width, height, zoom;
    double lat = 0, lon = 0;
};

inline Viewport ShownViewport(const ViewSetting& s) {
    Viewport view = ShownViewport(s.width, s.height, s.flat);
    view.CenterAt(s.lat, s.lon);
    while (view.zoomLevel < s.zoom) view.ZoomIn();
    view.redrawRequested = false;
    return view;
}

inline std::string Describe(const ViewSetting& s) {
    return (s.flat ? "flat " : "globe ") + std::to_string(s.width) + "x" +
           std::to_string(s.height) + " zoom " + std::to_string(s.zoom) + " at " +
           std::to_string(s.lat) + ", " + std::to_string(s.lon);
}

struct Box {
    double north, south, east, west;
};

inline void ExpectBox(const Viewport& view, Box box, double tolerance = 1e-9) {
    EXPECT_NEAR(view.viewNorth, box.north, tolerance);
    EXPECT_NEAR(view.viewSouth, box.south, tolerance);
    EXPECT_NEAR(view.viewEast, box.east, tolerance);
    EXPECT_NEAR(view.viewWest, box.west, tolerance);
}

} // namespace kiv::test
