/*
 * Holds a layer's drawn polylines to their promises and supplies the views to draw them in; the
 * first broken promise ends the process through KIV_FUZZ_CHECK.
 */
#include "StrokeChecks.h"

#include "FuzzSupport.h"

namespace kiv::fuzz {

void CheckStrokes(const MapStrokes& strokes, int width, int height) {
    for (const MapPolyline& line : strokes.polylines) {
        KIV_FUZZ_CHECK(line.points.size() >= 2);
        for (size_t i = 0; i < line.points.size(); ++i) {
            const ScreenPoint p = line.points[i];
            // Both limits are inclusive: at width 800, x may be anything from -kStrokeMargin to
            // 800 + kStrokeMargin.
            KIV_FUZZ_CHECK(p.x >= -kStrokeMargin && p.x <= width + kStrokeMargin);
            KIV_FUZZ_CHECK(p.y >= -kStrokeMargin && p.y <= height + kStrokeMargin);
            if (i > 0) KIV_FUZZ_CHECK(!(p == line.points[i - 1]));
        }
    }
}

std::vector<Viewport> CheckedViews() {
    struct Setting {
        bool flat;
        int zoom;
        double lat, lon;
    };
    constexpr Setting kSettings[] = {{true, 1, 0, 0}, {true, 7, 47.5, -122.3}, {false, 2, 40, 179}};
    std::vector<Viewport> views;
    // Zoom is reached by stepping ZoomIn, so a setting below the viewport's starting level would
    // leave that level as it is.
    for (const Setting& s : kSettings) {
        Viewport view;
        view.flatWorld = s.flat;
        view.Resize(800, 600);
        view.TakeSurfaceSize(800, 600, false);
        view.CenterAt(s.lat, s.lon);
        while (view.zoomLevel < s.zoom) view.ZoomIn();
        view.redrawRequested = false;
        views.push_back(view);
    }
    return views;
}

} // namespace kiv::fuzz
