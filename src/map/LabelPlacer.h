#pragma once
// The labels of one drawing and where a new one goes so that it hides as few
// of them as possible. Every rectangle placed so far (labelRects) is kept in
// a screen-space grid, so that counting the ones a candidate touches looks at
// its neighbourhood only; the placements are those of comparing with every
// rectangle in turn.

#include <cstdint>
#include <vector>

namespace kiv {

// Window pixels, y downward. Edges are inclusive for the overlap test: two
// rectangles that only touch overlap.
struct LabelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const LabelRect&, const LabelRect&) = default;
};

enum class LabelMode {
    Around = 0, // anywhere around the anchor, widening the circle pass by pass
    Beside = 1, // within 90 degrees either side of the direction to the label
};

class LabelPlacer {
public:
    // The grid covers the surface and a margin round it; rectangles beyond
    // that still count, in its border cells.
    explicit LabelPlacer(int surfaceWidth = 0, int surfaceHeight = 0);
    // Empties labelRects for a new drawing on a surface of this size.
    void Reset(int surfaceWidth, int surfaceHeight);

    void Add(const LabelRect& rect);
    // The point a label belongs to, as the 1-pixel rectangle (x, y, x + 1, y + 1),
    // so that other labels keep clear of it.
    void AddAnchor(int x, int y) { Add({x, y, x + 1, y + 1}); }
    // How many rectangles of labelRects overlap `rect`.
    int CountOverlaps(const LabelRect& rect) const;
    // Moves `rect` (keeping its size) to the first free place around the
    // anchor, or to the place with the fewest overlaps found, appends it to
    // labelRects and returns where it went.
    LabelRect PlaceLabel(int anchorX, int anchorY, LabelRect rect, LabelMode mode);

    const std::vector<LabelRect>& labelRects() const { return rects_; }

private:
    // CountOverlaps, stopping as soon as `limit` is reached.
    int CountOverlapsUpTo(const LabelRect& rect, int limit) const;
    // Quick, and true only when CountOverlaps is at least `limit`: some
    // small cell lying wholly inside `rect` is reached by `limit` rectangles.
    bool SurelyOverlapsAtLeast(const LabelRect& rect, int limit) const;
    int ColumnOf(int x) const;
    int RowOf(int y) const;

    std::vector<LabelRect> rects_;
    int columns_ = 1;
    int rows_ = 1;
    int originX_ = 0;
    int originY_ = 0;
    // The rectangles that reach into each cell, row by row, copied so that a
    // count reads each cell's in one run.
    std::vector<std::vector<LabelRect>> cells_;
    // A finer grid over the same ground: how many rectangles reach into each
    // of its cells (counts stop at their largest value).
    int fineColumns_ = 1;
    int fineRows_ = 1;
    std::vector<uint16_t> reaching_;
};

} // namespace kiv
