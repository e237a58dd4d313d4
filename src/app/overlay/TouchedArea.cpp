/*
 * Marks touched places as bits in a grid laid over the bounds and turns the marked bits back into
 * rectangles. Reset must come first, because it sizes and clears the grid that the other methods
 * index. AddLine breaks a line into one rectangle per band and hands each to Add, the only place
 * where bits are set and where clipping to the bounds keeps the indexes valid. Region only reads,
 * so marks pile up until the next Reset.
 */
#include "app/overlay/TouchedArea.h"

#include <algorithm>
#include <bit>

namespace kiv {

namespace {

constexpr int kBandHeight = 16;
// Columns are marked in cells this wide: places closer than a cell are
// shown as one (a rectangle fewer costs more than the pixels between).
constexpr int kCellWidth = 16;
constexpr int kCellsPerWord = 64;

} // namespace

void TouchedArea::Reset(const QRect& bounds) {
    bounds_ = bounds;
    // Rounded up, so that a partial last band or cell gets its bits too: a height of 100 gives 7
    // bands, the last one 4 rows high.
    const int bands = bounds.isEmpty() ? 0 : (bounds.height() + kBandHeight - 1) / kBandHeight;
    const int cells = bounds.isEmpty() ? 0 : (bounds.width() + kCellWidth - 1) / kCellWidth;
    wordsPerBand_ = static_cast<size_t>((cells + kCellsPerWord - 1) / kCellsPerWord);
    cells_.assign(static_cast<size_t>(bands) * wordsPerBand_, 0);
}

void TouchedArea::Add(const QRect& rect) {
    const int left = std::max(rect.left(), bounds_.left());
    const int right = std::min(rect.right(), bounds_.right());
    const int top = std::max(rect.top(), bounds_.top());
    const int bottom = std::min(rect.bottom(), bounds_.bottom());
    // Also taken for an empty rectangle and for empty bounds, where there are no words to index.
    if (left > right || top > bottom) return;
    const int firstBand = (top - bounds_.top()) / kBandHeight;
    const int lastBand = (bottom - bounds_.top()) / kBandHeight;
    const int firstCell = (left - bounds_.left()) / kCellWidth;
    const int lastCell = (right - bounds_.left()) / kCellWidth;
    for (int band = firstBand; band <= lastBand; ++band) {
        uint64_t* words = cells_.data() + static_cast<size_t>(band) * wordsPerBand_;
        // The cells first..last, a word at a time.
        for (int cell = firstCell; cell <= lastCell;) {
            const int bit = cell % kCellsPerWord;
            const int count = std::min(kCellsPerWord - bit, lastCell - cell + 1);
            // Shifting a 64-bit value by 64 is undefined, so a full word has its own case. Cells
            // 60 to 70 take two turns: 4 ones at bit 60 of the first word, then 7 ones at bit 0 of
            // the next.
            const uint64_t ones =
                count == kCellsPerWord ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
            words[cell / kCellsPerWord] |= ones << bit;
            cell += count;
        }
    }
}

void TouchedArea::AddLine(const QLine& line) {
    const int top = std::min(line.y1(), line.y2());
    const int bottom = std::max(line.y1(), line.y2());
    // A level line would divide by zero in the slope below.
    if (top == bottom) {
        Add(QRect(QPoint(std::min(line.x1(), line.x2()), top),
                  QPoint(std::max(line.x1(), line.x2()), top)));
        return;
    }
    // The line's columns at row y, a pixel wider either side for the walk's
    // rounding.
    const double slope = static_cast<double>(line.x2() - line.x1()) / (line.y2() - line.y1());
    auto xAt = [&](int y) { return line.x1() + slope * (y - line.y1()); };
    const int from = std::max(top, bounds_.top());
    const int to = std::min(bottom, bounds_.bottom());
    for (int y = from; y <= to;) {
        // The last row of y's band, or of the line if that comes first. With bounds from 0, a line
        // from (0,0) to (40,20) gives rows 0 to 15 with columns -1 to 31, then rows 16 to 20 with
        // columns 31 to 41.
        const int bandEnd =
            std::min(to, bounds_.top() + ((y - bounds_.top()) / kBandHeight + 1) * kBandHeight - 1);
        const double a = xAt(y);
        const double b = xAt(bandEnd);
        const int left = static_cast<int>(std::min(a, b)) - 1;
        const int right = static_cast<int>(std::max(a, b)) + 1;
        Add(QRect(QPoint(left, y), QPoint(right, bandEnd)));
        y = bandEnd + 1;
    }
}

QRegion TouchedArea::Region() const {
    std::vector<QRect> rects;
    const int cells = static_cast<int>(wordsPerBand_) * kCellsPerWord;
    for (size_t band = 0; wordsPerBand_ > 0 && band < cells_.size() / wordsPerBand_; ++band) {
        const uint64_t* words = cells_.data() + band * wordsPerBand_;
        const int top = bounds_.top() + static_cast<int>(band) * kBandHeight;
        const int height = std::min(kBandHeight, bounds_.bottom() + 1 - top);
        auto marked = [&](int cell) {
            // The limit keeps a run that reaches the band's end from reading on into the next
            // band's words.
            return cell < cells && (words[cell / kCellsPerWord] >> (cell % kCellsPerWord) & 1) != 0;
        };
        for (int cell = 0; cell < cells;) {
            const uint64_t word = words[cell / kCellsPerWord] >> (cell % kCellsPerWord);
            if (word == 0) { // nothing more in this word
                cell = (cell / kCellsPerWord + 1) * kCellsPerWord;
                continue;
            }
            // The word is not zero here, so this lands on a marked cell; the run from it may go on
            // across words.
            cell += std::countr_zero(word);
            const int first = cell;
            while (marked(cell)) ++cell;
            const int left = bounds_.left() + first * kCellWidth;
            // The last cell may reach past the bounds, so its right edge is cut there.
            const int right = std::min(bounds_.right(), bounds_.left() + cell * kCellWidth - 1);
            rects.push_back(QRect(QPoint(left, top), QPoint(right, top + height - 1)));
        }
    }
    QRegion region;
    // Band by band, left to right, never abutting, one height per band: the
    // region's own form.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace kiv
