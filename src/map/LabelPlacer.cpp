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
    fineColumns_ = (spanX >> kLabelFineCellShift) + 1;
    fineRows_ = (spanY >> kLabelFineCellShift) + 1;
    reaching_.assign(static_cast<size_t>(fineColumns_) * static_cast<size_t>(fineRows_), 0);
}

namespace {

// The cell of a coordinate on a grid of 2^shift-pixel cells from `origin`, within 0..cells - 1.
int CellOf(int value, int origin, int shift, int cells) {
    const int64_t cell = (static_cast<int64_t>(value) - origin) >> shift;
    return static_cast<int>(std::clamp<int64_t>(cell, 0, cells - 1));
}

} // namespace

int LabelPlacer::ColumnOf(int x) const {
    return CellOf(x, originX_, kLabelCellShift, columns_);
}

int LabelPlacer::RowOf(int y) const {
    return CellOf(y, originY_, kLabelCellShift, rows_);
}

void LabelPlacer::Add(const LabelRect& rect) {
    rects_.push_back(rect);
    // A rectangle given upside down overlaps nothing; it is kept, but in no cell.
    if (rect.right < rect.left || rect.bottom < rect.top) return;
    for (int row = RowOf(rect.top), lastRow = RowOf(rect.bottom); row <= lastRow; ++row)
        for (int column = ColumnOf(rect.left), last = ColumnOf(rect.right); column <= last;
             ++column)
            cells_[static_cast<size_t>(row) * columns_ + column].push_back(rect);
    const int lastFineColumn = CellOf(rect.right, originX_, kLabelFineCellShift, fineColumns_);
    for (int row = CellOf(rect.top, originY_, kLabelFineCellShift, fineRows_),
             lastRow = CellOf(rect.bottom, originY_, kLabelFineCellShift, fineRows_);
         row <= lastRow; ++row) {
        uint16_t* cells = &reaching_[static_cast<size_t>(row) * fineColumns_];
        for (int column = CellOf(rect.left, originX_, kLabelFineCellShift, fineColumns_);
             column <= lastFineColumn; ++column)
            if (cells[column] != UINT16_MAX) ++cells[column];
    }
}

bool LabelPlacer::SurelyOverlapsAtLeast(const LabelRect& rect, int limit) const {
    // The fine cells wholly inside: from the first whose left (top) edge is
    // at or after the rectangle's to the last whose right (bottom) edge is at
    // or before it; the border cells, which reach out without end, never are.
    // Every rectangle reaching into such a cell overlaps `rect`, so one cell
    // reached by `limit` of them settles it.
    constexpr int64_t side = int64_t{1} << kLabelFineCellShift;
    const int64_t firstColumn = std::max<int64_t>(
        (static_cast<int64_t>(rect.left) - originX_ + side - 1) >> kLabelFineCellShift, 1);
    const int64_t lastColumn = std::min<int64_t>(
        ((static_cast<int64_t>(rect.right) - originX_ + 1) >> kLabelFineCellShift) - 1,
        fineColumns_ - 2);
    const int64_t firstRow = std::max<int64_t>(
        (static_cast<int64_t>(rect.top) - originY_ + side - 1) >> kLabelFineCellShift, 1);
    const int64_t lastRow = std::min<int64_t>(
        ((static_cast<int64_t>(rect.bottom) - originY_ + 1) >> kLabelFineCellShift) - 1,
        fineRows_ - 2);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const uint16_t* cells = &reaching_[static_cast<size_t>(row * fineColumns_)];
        for (int64_t column = firstColumn; column <= lastColumn; ++column)
            if (cells[column] >= limit) return true;
    }
    return false;
}

int LabelPlacer::CountOverlaps(const LabelRect& rect) const {
    return CountOverlapsUpTo(rect, static_cast<int>(rects_.size()) + 1);
}

int LabelPlacer::CountOverlapsUpTo(const LabelRect& rect, int limit) const {
    if (rect.right < rect.left || rect.bottom < rect.top) return 0;
    if (SurelyOverlapsAtLeast(rect, limit)) return limit;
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
