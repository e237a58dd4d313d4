#pragma once
// The pen of a line-drawing surface as the map layers use it: move, draw to,
// change pen. Each run of lines drawn without a move or a pen change becomes
// one polyline. Lines are cut where they leave the surface's margin
// (kStrokeMargin), so the points stay small at any zoom while everything on
// the surface lies where the uncut line would be. Coordinates are truncated
// toward zero into whole pixels; a point that is not a number lifts the pen.

#include "map/MapStrokes.h"

namespace kiv {

class PolylineBuilder {
public:
    PolylineBuilder(int width, int height, const LineStyle& style);

    // Later lines use `style`; the pen stays where it is.
    void SetStyle(const LineStyle& style);
    const LineStyle& style() const { return style_; }
    void MoveTo(double x, double y);
    void LineTo(double x, double y);

    // Everything drawn so far; the builder is empty afterwards.
    MapStrokes Take();

private:
    void EndPolyline();
    void Append(double x, double y);

    double left_, top_, right_, bottom_; // the surface and its margin
    LineStyle style_;
    double penX_ = 0;
    double penY_ = 0;
    bool penValid_ = false;
    // The current polyline ends at the pen position and may go on from it.
    bool open_ = false;
    MapPolyline current_;
    MapStrokes strokes_;
};

} // namespace kiv
