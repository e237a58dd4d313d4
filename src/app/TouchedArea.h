#pragma once
// The part of the window an overlay update drew on, as the region to
// repaint: whole bands of rows, in each the stretches that were touched.
// Uniting many small rectangles one by one into a QRegion costs more than
// the drawing (each union walks the region so far); the bands give the
// region in its own sorted form at once, close around what changed, in few
// enough rectangles that showing them costs little more than the pixels.

#include <QLine>
#include <QRect>
#include <QRegion>
#include <utility>
#include <vector>

namespace kiv {

class TouchedArea {
public:
    explicit TouchedArea(const QRect& bounds);
    void Add(const QRect& rect);
    // Only the stretch of each band the line crosses, not its whole box.
    void AddLine(const QLine& line);
    // Sorts what was added: the last call.
    QRegion Region();

private:
    QRect bounds_;
    // Per band, the touched stretches of columns (first, last).
    std::vector<std::vector<std::pair<int, int>>> bands_;
};

} // namespace kiv
