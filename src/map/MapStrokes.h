#pragma once
// What a map layer hands its painter: polylines in window coordinates, each
// with the pen it is stroked with, in drawing order. A painter strokes each
// polyline as one connected line through its points and decides nothing
// else; every point lies within kStrokeMargin pixels of the surface.

#include <cstdint>
#include <vector>

namespace kiv {

// How far beyond the surface's edges lines are kept, in pixels: enough that
// no pen end or join of a line cut there reaches onto the surface.
inline constexpr int kStrokeMargin = 64;

struct RgbColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

enum class LineDash { Solid };

struct LineStyle {
    RgbColor color;
    int width = 1; // pixels
    LineDash dash = LineDash::Solid;
    friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct MapPolyline {
    LineStyle style;
    std::vector<ScreenPoint> points; // at least two; no two neighbours equal
};

struct MapStrokes {
    std::vector<MapPolyline> polylines;
    // False when the work stopped early because the view asked for a redraw;
    // what is there is drawn, but a picture made from it is not kept.
    bool complete = true;
};

} // namespace kiv
