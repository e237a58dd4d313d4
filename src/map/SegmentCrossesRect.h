#pragma once
// Whether a line on the map reaches into a rectangle of the window: true when
// the segment touches or crosses one of the rectangle's four edges (ends
// included). A segment wholly inside crosses none. Exact in integers for any
// window coordinates the projection gives.

namespace kiv {

bool SegmentCrossesRect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom);

} // namespace kiv
