#pragma once
// The fancy maps' own projection, centered on the view's center with k pixels
// per radian: in the flat world x = λ − λ0, y = φ − φ0; in the globe view the
// orthographic view from above the center. It plots points onto a pen the
// way the line files are drawn: a jump across the flat map's edge or a point
// on the globe's far side lifts the pen, and the next visible point starts a
// new line. It also tells which segments cannot reach the window, and draws
// the world's outline. Angles in radians.

#include "map/FancyMapFrame.h"
#include "map/PolylineBuilder.h"

namespace kiv {

// A segment's bounding box, in radians.
struct FancyBox {
    double maxLat, minLat, maxLon, minLon;
};

class FancyMapPlotter {
public:
    FancyMapPlotter(const FancyMapFrame& frame, PolylineBuilder& pen);

    // Pixels per radian: flat world magnification / π · min(H, W/2), globe
    // view magnification / π · min(H, W) · π/2 (the globe's radius in pixels).
    double scale() const { return k_; }

    // True when a segment with this box cannot show: in the flat world it lies
    // wholly beyond one of the window's edges (no wrap at ±180); in the globe
    // view it lies farther from the center than the window's corners.
    bool Culls(const FancyBox& box) const;

    // The next point starts a new line.
    void LiftPen() { penUp_ = true; }
    // FancyPoint: one point of a line.
    void Point(double lat, double lon);

    // The flat world's rectangle or the globe's rim, in the pen's current style.
    void DrawWorldOutline();

private:
    struct Rotated {
        double u, v, depth;
    };
    Rotated Rotate(double lat, double lon) const;
    void Plot(double x, double y);

    PolylineBuilder& pen_;
    bool flat_;
    int width_, height_;
    int cx_, cy_;
    double k_;
    double lat0_, lon0_;
    double sinLat0_, cosLat0_;
    double cap_ = 0; // globe: the angle from the center to the window's corners
    bool penUp_ = true;
    double beforeX_ = 0; // flat world: the previous plane point
    double beforeY_ = 0;
};

} // namespace kiv
