#include "app/overlay/XorStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiv {

namespace {

// Ink rows are kept this much wider than the box, zero-filled, so that a
// row's last stretch is flipped sixteen pixels at once like the others.
constexpr int kRowPadding = 16;

} // namespace

void XorStamp::TakeInk(const std::vector<uint8_t>& inked) {
    const int width = std::max(box_.width(), 0);
    const int height = std::max(box_.height(), 0);
    rowSpans_.assign(static_cast<size_t>(height), {0, -1});
    pitch_ = width + kRowPadding;
    padded_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = inked.data() + static_cast<size_t>(y * width);
        std::copy(row, row + width, padded_.begin() + static_cast<std::ptrdiff_t>(y) * pitch_);
        int first = 0;
        int last = width - 1;
        while (first <= last && !row[first]) ++first;
        while (last >= first && !row[last]) --last;
        rowSpans_[static_cast<size_t>(y)] = {first, last};
    }
}

XorStamp::XorStamp(const QImage& mask, QPoint offset, int advance) : advance_(advance) {
    const QImage argb = mask.convertToFormat(QImage::Format_ARGB32);
    auto isInked = [&](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb*>(argb.constScanLine(y))[x]) >= 128;
    };
    QRect box;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (isInked(x, y)) box |= QRect(x, y, 1, 1);
    if (box.isEmpty()) return;
    box_ = box.translated(offset);
    std::vector<uint8_t> inked(static_cast<size_t>(box.width()) *
                               static_cast<size_t>(box.height()));
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            inked[static_cast<size_t>(y * box.width() + x)] =
                isInked(box.left() + x, box.top() + y);
    TakeInk(inked);
}

XorStamp::XorStamp(QRect box, const std::vector<uint8_t>& inked, int advance)
    : box_(box), advance_(advance) {
    const size_t pixels =
        box.isEmpty() ? 0 : static_cast<size_t>(box.width()) * static_cast<size_t>(box.height());
    if (inked.size() != pixels) { // never drawn out of its bytes
        box_ = QRect();
        return;
    }
    TakeInk(inked);
}

XorTarget::XorTarget(QImage& image) {
    if (image.depth() != 32 || image.isNull()) return;
    pixels = image.bits();
    stride = image.bytesPerLine();
    width = image.width();
    height = image.height();
}

void XorStamp::Draw(const XorTarget& image, QPoint at, QRgb bits) const {
    const QRect box = Box(at);
    const QRect area = box & QRect(0, 0, image.width, image.height);
    if (!image.pixels || area.isEmpty()) return;
    uchar* const pixels = image.pixels;
    const qsizetype stride = image.stride;
    auto rowAt = [&](int y) { return reinterpret_cast<QRgb*>(pixels + y * stride); };
    // The rows lie a window's width apart, each most likely out of the
    // cache: asking for all of them first lets their loads overlap instead
    // of waiting for one row after the other.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        __builtin_prefetch(rowAt(y) + area.left(), 1);
        __builtin_prefetch(rowAt(y) + area.right(), 1);
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto [first, last] = rowSpans_[static_cast<size_t>(y - box.top())];
        const int from = std::max(box.left() + first, area.left());
        const int to = std::min(box.left() + last, area.right());
        if (from > to) continue;
        QRgb* __restrict row = rowAt(y) + from;
        const uint8_t* __restrict ink =
            padded_.data() + (y - box.top()) * pitch_ + (from - box.left());
        int width = to - from + 1;
        int x = 0;
#if defined(__SSE2__)
        // Whole sixteens where the image is wide enough: the padding's zero
        // ink leaves the pixels past the stretch as they are.
        if (from + (width + 15) / 16 * 16 <= image.width) width = (width + 15) / 16 * 16;
        // Sixteen pixels at a time, then four: each ink byte (0 or 1)
        // widened to a 32-bit mask of the bits to flip.
        const __m128i zero = _mm_setzero_si128();
        const __m128i flip = _mm_set1_epi32(static_cast<int>(bits));
        auto flipFour = [&](int column, __m128i masks) {
            __m128i* four = reinterpret_cast<__m128i*>(row + column);
            _mm_storeu_si128(four,
                             _mm_xor_si128(_mm_loadu_si128(four), _mm_and_si128(masks, flip)));
        };
        for (; x + 16 <= width; x += 16) {
            const __m128i inked =
                _mm_cmpgt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ink + x)), zero);
            const __m128i low = _mm_unpacklo_epi8(inked, inked);
            const __m128i high = _mm_unpackhi_epi8(inked, inked);
            flipFour(x, _mm_unpacklo_epi16(low, low));
            flipFour(x + 4, _mm_unpackhi_epi16(low, low));
            flipFour(x + 8, _mm_unpacklo_epi16(high, high));
            flipFour(x + 12, _mm_unpackhi_epi16(high, high));
        }
        for (; x + 4 <= width; x += 4) {
            int32_t fourInks;
            std::memcpy(&fourInks, ink + x, sizeof fourInks);
            const __m128i inked = _mm_cmpgt_epi8(_mm_cvtsi32_si128(fourInks), zero);
            const __m128i low = _mm_unpacklo_epi8(inked, inked);
            flipFour(x, _mm_unpacklo_epi16(low, low));
        }
#endif
        for (; x < width; ++x) row[x] ^= bits & (0u - ink[x]);
    }
}

QRect LineBox(const QLine& line) {
    return QRect(QPoint(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                 QPoint(std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2())));
}

namespace {

// The part of `line` within a pixel of the rectangle (Liang and Barsky's
// clipping), so that a vector from a peer reporting an absurd speed is not
// walked pixel by pixel far outside the window. Nothing when it misses.
std::optional<QLine> ClipNear(const QLine& line, const QRect& rect) {
    const double x1 = line.x1(), y1 = line.y1();
    const double dx = line.x2() - x1, dy = line.y2() - y1;
    double from = 0, to = 1;
    const double edges[4][2] = {{-dx, x1 - (rect.left() - 1)},
                                {dx, (rect.right() + 1) - x1},
                                {-dy, y1 - (rect.top() - 1)},
                                {dy, (rect.bottom() + 1) - y1}};
    for (const auto& [p, q] : edges) {
        if (p == 0) {
            if (q < 0) return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        if (from > to) return std::nullopt;
    }
    auto at = [&](double t) {
        return QPoint(static_cast<int>(std::lround(x1 + t * dx)),
                      static_cast<int>(std::lround(y1 + t * dy)));
    };
    return QLine(at(from), at(to));
}

} // namespace

void XorThinLine(const XorTarget& image, const QLine& whole, QRgb bits) {
    const int width = image.width;
    const int height = image.height;
    const QRect bounds(0, 0, width, height);
    if (!image.pixels || !LineBox(whole).intersects(bounds)) return;
    const bool inside = bounds.contains(LineBox(whole));
    const std::optional<QLine> clipped = inside ? whole : ClipNear(whole, bounds);
    if (!clipped) return;
    const QLine& line = *clipped;
    int x = line.x1();
    int y = line.y1();
    const int dx = std::abs(line.x2() - x);
    const int dy = -std::abs(line.y2() - y);
    const int stepX = x < line.x2() ? 1 : -1;
    const int stepY = y < line.y2() ? 1 : -1;
    uchar* const pixels = image.pixels;
    const qsizetype stride = image.stride;
    // Bresenham's walk: each pixel of the line once, so twice restores it.
    if (inside) {
        // Mostly: the whole line in the window, walked by pointer, no test
        // per pixel; as many steps as the longer side has pixels.
        uchar* at = pixels + y * stride + x * qsizetype{4};
        const qsizetype across = stepX * qsizetype{4};
        const qsizetype down = stepY * stride;
        const int steps = std::max(dx, -dy);
        for (int error = dx + dy, step = 0;; ++step) {
            *reinterpret_cast<QRgb*>(at) ^= bits;
            if (step == steps) return;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                at += across;
            }
            if (twice <= dx) {
                error += dx;
                at += down;
            }
        }
    }
    for (int error = dx + dy;;) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            reinterpret_cast<QRgb*>(pixels + y * stride)[x] ^= bits;
        if (x == line.x2() && y == line.y2()) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

} // namespace kiv
