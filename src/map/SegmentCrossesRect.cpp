/*
 * Tests a segment against a rectangle's four edges one by one, using only the signs of cross
 * products, so there is no division or rounding.
 */
#include "map/SegmentCrossesRect.h"

#include <algorithm>
#include <cstdint>

namespace kiv {

namespace {

struct Point {
    int64_t x, y;
};

// Tells by its sign on which side of the line from o to a the point b lies; zero means on it. The
// products can exceed an int, hence 64 bits.
int64_t Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

int Sign(int64_t v) {
    return (v > 0) - (v < 0);
}

bool BoxesOverlap(Point p1, Point p2, Point q1, Point q2) {
    return std::max(p1.x, p2.x) >= std::min(q1.x, q2.x) &&
           std::max(q1.x, q2.x) >= std::min(p1.x, p2.x) &&
           std::max(p1.y, p2.y) >= std::min(q1.y, q2.y) &&
           std::max(q1.y, q2.y) >= std::min(p1.y, p2.y);
}

// With overlapping boxes, the segments meet when neither lies strictly on
// one side of the other's line; collinear segments then overlap.
bool SegmentsMeet(Point p1, Point p2, Point q1, Point q2) {
    if (!BoxesOverlap(p1, p2, q1, q2)) return false;
    const int d1 = Sign(Cross(q1, q2, p1)), d2 = Sign(Cross(q1, q2, p2));
    const int d3 = Sign(Cross(p1, p2, q1)), d4 = Sign(Cross(p1, p2, q2));
    // Opposite signs multiply to -1 and a touching end gives 0. A segment of zero length counts
    // only when its point lies on an edge.
    return d1 * d2 <= 0 && d3 * d4 <= 0;
}

} // namespace

bool SegmentCrossesRect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom) {
    const Point a{x1, y1}, b{x2, y2};
    const Point topLeft{left, top}, topRight{right, top};
    const Point bottomLeft{left, bottom}, bottomRight{right, bottom};
    return SegmentsMeet(a, b, topLeft, topRight) || SegmentsMeet(a, b, bottomLeft, bottomRight) ||
           SegmentsMeet(a, b, topRight, bottomRight) || SegmentsMeet(a, b, topLeft, bottomLeft);
}

} // namespace kiv
