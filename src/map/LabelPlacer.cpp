#include "map/LabelPlacer.h"

#include "map/LabelPlacerConstants.h"
#include "map/TruncateSafely.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

bool Overlap(const LabelRect& a, const LabelRect& b) {
    return a.right >= b.left && b.right >= a.left && a.bottom >= b.top && b.bottom >= a.top;
}

LabelRect MovedTo(const LabelRect& rect, int left, int top) {
    return {left, top, left + (rect.right - rect.left), top + (rect.bottom - rect.top)};
}

struct Direction {
    double cos, sin;
};

// The candidate in `direction` at `radius` from the anchor.
LabelRect Candidate(const LabelRect& rect, int ax, int ay, Direction direction, double radius) {
    return MovedTo(rect, ax + TruncateSafely(radius * direction.cos),
                   ay + TruncateSafely(radius * direction.sin));
}

Direction Toward(double theta) {
    return {std::cos(theta), std::sin(theta)};
}

// The directions of the Around mode, the same for every label: worked out once.
const std::vector<Direction>& AroundDirections() {
    static const std::vector<Direction> directions = [] {
        std::vector<Direction> made;
        for (int k = 0; k * kLabelAngleStep < kLabelFullCircle; ++k)
            made.push_back(Toward(k * kLabelAngleStep + kLabelFirstAngle));
        return made;
    }();
    return directions;
}

} // namespace

LabelPlacer::LabelPlacer(int surfaceWidth, int surfaceHeight) {
    Reset(surfaceWidth, surfaceHeight);
}

void LabelPlacer::Reset(int surfaceWidth, int surfaceHeight) {
    rects_.clear();
    const int width = std::max(surfaceWidth, 1), height = std::max(surfaceHeight, 1);
    originX_ = -kLabelGridMargin;
    originY_ = -kLabelGridMargin;
    const int spanX = width + 2 * kLabelGridMargin, spanY = height + 2 * kLabelGridMargin;
    const int columns = (spanX >> kLabelCellShift) + 1, rows = (spanY >> kLabelCellShift) + 1;
    if (columns != columns_ || rows != rows_) {
        columns_ = columns;
        rows_ = rows;
        cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
    } else {
        for (auto& cell : cells_) cell.clear();
    }
}

int LabelPlacer::ColumnOf(int x) const {
    const int64_t column = (static_cast<int64_t>(x) - originX_) >> kLabelCellShift;
    return static_cast<int>(std::clamp<int64_t>(column, 0, columns_ - 1));
}

int LabelPlacer::RowOf(int y) const {
    const int64_t row = (static_cast<int64_t>(y) - originY_) >> kLabelCellShift;
    return static_cast<int>(std::clamp<int64_t>(row, 0, rows_ - 1));
}

void LabelPlacer::Add(const LabelRect& rect) {
    rects_.push_back(rect);
    // A rectangle given upside down overlaps nothing; it is kept, but in no cell.
    if (rect.right < rect.left || rect.bottom < rect.top) return;
    for (int row = RowOf(rect.top), lastRow = RowOf(rect.bottom); row <= lastRow; ++row)
        for (int column = ColumnOf(rect.left), last = ColumnOf(rect.right); column <= last;
             ++column)
            cells_[static_cast<size_t>(row) * columns_ + column].push_back(rect);
}

int LabelPlacer::CountOverlaps(const LabelRect& rect) const {
    return CountOverlapsUpTo(rect, static_cast<int>(rects_.size()) + 1);
}

int LabelPlacer::CountOverlapsUpTo(const LabelRect& rect, int limit) const {
    if (rect.right < rect.left || rect.bottom < rect.top) return 0;
    int count = 0;
    const int firstColumn = ColumnOf(rect.left), lastColumn = ColumnOf(rect.right);
    for (int row = RowOf(rect.top), lastRow = RowOf(rect.bottom); row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            for (const LabelRect& other : cells_[static_cast<size_t>(row) * columns_ + column]) {
                if (!Overlap(rect, other)) continue;
                // A rectangle in several cells is counted in one of them: the
                // cell of the top-left corner of the common part.
                if (ColumnOf(std::max(rect.left, other.left)) != column ||
                    RowOf(std::max(rect.top, other.top)) != row)
                    continue;
                if (++count >= limit) return count;
            }
    return count;
}

LabelRect LabelPlacer::PlaceLabel(int anchorX, int anchorY, LabelRect rect, LabelMode mode) {
    int bestCount = CountOverlaps(rect);
    LabelRect best = rect;
    if (bestCount > 0) {
        const double dx = static_cast<double>(rect.left) - anchorX;
        const double dy = static_cast<double>(rect.top) - anchorY;
        const double towardLabel = std::atan2(dy, dx);
        const double radius =
            std::max(std::sqrt(dx * dx + dy * dy), static_cast<double>(rect.bottom - rect.top));
        // A candidate replaces the best only with fewer overlaps, so counting
        // one stops once it has as many as the best.
        const auto tryCandidate = [&](Direction direction, double distance) {
            const LabelRect candidate = Candidate(rect, anchorX, anchorY, direction, distance);
            const int count = CountOverlapsUpTo(candidate, bestCount);
            if (count < bestCount) {
                bestCount = count;
                best = candidate;
            }
            return bestCount == 0;
        };
        const auto search = [&] {
            for (double m = 1; m < kLabelLastRadius; m *= kLabelWidening) {
                if (mode == LabelMode::Around) {
                    for (const Direction& direction : AroundDirections())
                        if (tryCandidate(direction, m * radius)) return;
                } else {
                    for (double delta = kLabelFanFirst; delta <= kLabelFanLast;
                         delta += kLabelAngleStep) {
                        if (tryCandidate(Toward(towardLabel + delta), radius)) return;
                        if (tryCandidate(Toward(towardLabel - delta), radius)) return;
                    }
                    // The fan does not widen: later passes try the same
                    // places again, and none of them can beat the best.
                    return;
                }
            }
        };
        search();
    }
    Add(best);
    return best;
}

} // namespace kiv
