/*
 * Turns pen movements into polylines clipped to the surface and its margin. LineTo clips each line
 * from the pen position, then either extends the current polyline or starts a new one, and
 * EndPolyline moves a finished run into the collected strokes. The pen keeps its uncut position,
 * so a line that leaves the surface and returns later is still clipped from its true ends.
 */
#include "map/PolylineBuilder.h"

#include "map/TruncateSafely.h"

#include <cmath>
#include <utility>

namespace kiv {

namespace {

struct Segment {
    double x0, y0, x1, y1;
};

struct ClipResult {
    bool visible = false;
    bool startCut = false;
    bool endCut = false;
};

// Liang-Barsky: the part of the segment inside the rectangle, ends included.
// A cut end is put exactly onto the edge that cut it.
ClipResult Clip(Segment& s, double left, double top, double right, double bottom) {
    const double dx = s.x1 - s.x0;
    const double dy = s.y1 - s.y0;
    // For each edge, p tells the direction (negative means entering, positive leaving) and q / p
    // the fraction of the segment at which its line is met. With left = -10, a segment from x =
    // -20 to 80 has p = -100 and q = -10, so it enters at 0.1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x0 - left, right - s.x0, s.y0 - top, bottom - s.y0};
    const double edge[4] = {left, right, top, bottom};
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return {};
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return {};
            if (t > t0) {
                t0 = t;
                edge0 = i;
            }
        } else {
            if (t < t0) return {};
            if (t < t1) {
                t1 = t;
                edge1 = i;
            }
        }
    }
    // Both cuts are computed from the untouched segment, because the first one overwrites an end
    // of s.
    const Segment whole = s;
    const auto cut = [&](double t, int e, double& x, double& y) {
        x = e < 2 ? edge[e] : whole.x0 + t * dx;
        y = e < 2 ? whole.y0 + t * dy : edge[e];
    };
    if (edge0 >= 0) cut(t0, edge0, s.x0, s.y0);
    if (edge1 >= 0) cut(t1, edge1, s.x1, s.y1);
    return {true, edge0 >= 0, edge1 >= 0};
}

} // namespace

PolylineBuilder::PolylineBuilder(int width, int height, const LineStyle& style)
    : left_(-kStrokeMargin), top_(-kStrokeMargin), right_(width + kStrokeMargin),
      bottom_(height + kStrokeMargin), style_(style) {}

void PolylineBuilder::SetStyle(const LineStyle& style) {
    if (style == style_) return;
    // The style is stamped on a polyline when it ends, so the old run must be closed before the
    // style changes.
    EndPolyline();
    style_ = style;
}

void PolylineBuilder::MoveTo(double x, double y) {
    EndPolyline();
    penX_ = x;
    penY_ = y;
    penValid_ = std::isfinite(x) && std::isfinite(y);
}

void PolylineBuilder::LineTo(double x, double y) {
    if (!penValid_ || !std::isfinite(x) || !std::isfinite(y)) {
        // With a bad end on either side there is nothing to draw, only a move. After a point that
        // is not a number, the next good point just sets the pen, and drawing resumes with the one
        // after it.
        MoveTo(x, y);
        return;
    }
    Segment s{penX_, penY_, x, y};
    penX_ = x;
    penY_ = y;
    const ClipResult clip = Clip(s, left_, top_, right_, bottom_);
    if (!clip.visible) {
        EndPolyline();
        return;
    }
    if (!open_ || clip.startCut) {
        EndPolyline();
        Append(s.x0, s.y0);
    }
    Append(s.x1, s.y1);
    open_ = true;
    if (clip.endCut) EndPolyline();
}

MapStrokes PolylineBuilder::Take() {
    EndPolyline();
    return std::exchange(strokes_, MapStrokes{});
}

void PolylineBuilder::EndPolyline() {
    if (current_.points.size() >= 2) {
        current_.style = style_;
        strokes_.polylines.push_back(std::move(current_));
    }
    current_ = MapPolyline{};
    open_ = false;
}

void PolylineBuilder::Append(double x, double y) {
    const ScreenPoint point{TruncateSafely(x), TruncateSafely(y)};
    // Points that truncate to the same pixel are kept once. A run that stays within one pixel thus
    // has a single point, and EndPolyline drops it.
    if (!current_.points.empty() && current_.points.back() == point) return;
    current_.points.push_back(point);
}

} // namespace kiv
