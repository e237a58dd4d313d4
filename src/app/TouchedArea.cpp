/*
 * Collects touched rectangles and lines as stretches of columns in bands of rows, and turns them
 * into one region at the end. Add() clips to the bounds and files a stretch under each band it
 * meets; AddLine() cuts a line into one small rectangle per band and passes these to Add().
 */
#include "app/TouchedArea.h"

#include <algorithm>
#include <cstdlib>

namespace kiv {

namespace {

constexpr int kBandHeight = 16;
// Stretches closer than this are shown as one: a rectangle fewer costs
// more than the few pixels between them.
constexpr int kJoinGap = 8;

} // namespace

// Rounded up so that the last rows get a band too: 100 rows give (100 + 15) / 16 = 7 bands, the
// last only 4 rows high. Empty bounds give no bands.
TouchedArea::TouchedArea(const QRect& bounds)
    : bounds_(bounds),
      bands_(bounds.isEmpty() ? 0 : static_cast<size_t>((bounds.height() + kBandHeight - 1) / kBandHeight)) {}

void TouchedArea::Add(const QRect& rect) {
    // The clipping also keeps the band numbers below within bands_.
    const QRect inside = rect & bounds_;
    if (inside.isEmpty()) return;
    const int first = (inside.top() - bounds_.top()) / kBandHeight;
    const int last = (inside.bottom() - bounds_.top()) / kBandHeight;
    for (int band = first; band <= last; ++band)
        bands_[static_cast<size_t>(band)].push_back({inside.left(), inside.right()});
}

void TouchedArea::AddLine(const QLine& line) {
    const int top = std::min(line.y1(), line.y2());
    const int bottom = std::max(line.y1(), line.y2());
    // A level line is handled apart because the slope divides by the difference in rows.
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
        // The last row of the band that holds y, or of the line: with bounds from row 0 and a line
        // from 5 to 40, the pieces are 5..15, 16..31 and 32..40.
        const int bandEnd = std::min(to, bounds_.top() + ((y - bounds_.top()) / kBandHeight + 1) * kBandHeight - 1);
        const double a = xAt(y);
        const double b = xAt(bandEnd);
        const int left = static_cast<int>(std::min(a, b)) - 1;
        const int right = static_cast<int>(std::max(a, b)) + 1;
        Add(QRect(QPoint(left, y), QPoint(right, bandEnd)));
        y = bandEnd + 1;
    }
}

QRegion TouchedArea::Region() {
    std::vector<QRect> rects;
    for (size_t band = 0; band < bands_.size(); ++band) {
        std::vector<std::pair<int, int>>& stretches = bands_[band];
        if (stretches.empty()) continue;
        std::sort(stretches.begin(), stretches.end());
        const int top = bounds_.top() + static_cast<int>(band) * kBandHeight;
        // The last band may reach past the bounds, so its height is cut; bottom() is the last row
        // itself, hence the + 1.
        const int height = std::min(kBandHeight, bounds_.bottom() + 1 - top);
        auto [left, right] = stretches.front();
        // Runs one step past the end so that the last stretch is written out as well.
        for (size_t i = 1; i <= stretches.size(); ++i) {
            // Sorted by first column, a stretch needs comparing only with the one being built:
            // 10..20 takes in one starting at 28, while 29 starts a new rectangle.
            if (i < stretches.size() && stretches[i].first <= right + kJoinGap) {
                right = std::max(right, stretches[i].second);
                continue;
            }
            rects.push_back(QRect(left, top, right - left + 1, height));
            if (i < stretches.size()) std::tie(left, right) = stretches[i];
        }
    }
    QRegion region;
    // Sorted by band, then by column, never abutting, one height per band:
    // the region's own form.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace kiv
