#pragma once
// The part of the window an overlay update drew on, as the region to
// repaint: whole bands of rows, in each the cells of columns that were
// touched.
// Uniting many small rectangles one by one into a QRegion costs more than
// the drawing (each union walks the region so far); the bands give the
// region in its own sorted form at once, close around what changed, in few
// enough rectangles that showing them costs little more than the pixels.

#include <QLine>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

namespace kiv {

class TouchedArea {
public:
    // Nothing touched yet, within `bounds` (the bands keep their room from
    // one update to the next).
    void Reset(const QRect& bounds);
    void Add(const QRect& rect);
    // Only the stretch of each band the line crosses, not its whole box.
    void AddLine(const QLine& line);
    QRegion Region() const;

private:
    QRect bounds_;
    // Per band of rows, a bit per cell of columns that was touched.
    std::vector<uint64_t> cells_;
    size_t wordsPerBand_ = 0;
};

} // namespace kiv
