#pragma once
// A small picture of single pixels drawn by exclusive-or: drawing it twice at
// the same place gives back exactly the pixels that were there, whatever lay
// under it and whatever else was drawn in between, so the aircraft overlay
// takes a picture away by drawing it again. The colour is given as the bits
// to flip: XorBits(c) turns white into c.

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <utility>
#include <vector>

namespace kiv {

// The bits that turn white into `colour` (and any other pixel into the
// colour mixed with it, as an exclusive-or overlay shows).
constexpr QRgb XorBits(QRgb colour) {
    return ~colour & 0x00FFFFFFu;
}

// The pixels an exclusive-or draws into: a 32-bit image's (any other has
// none), looked up once for all the stamps of an update, where each
// QImage::bits() would ask the image whether to detach. Made from the image
// in place of it.
struct XorTarget {
    XorTarget(QImage& image); // NOLINT(google-explicit-constructor): stands for the image
    uchar* pixels = nullptr;
    qsizetype stride = 0;
    int width = 0, height = 0;
};

class XorStamp {
public:
    XorStamp() = default;
    // The inked pixels (alpha of half or more) of `mask`, whose top-left
    // corner goes at `offset` from the point the stamp is drawn at; `advance`
    // is a text's advance, by which a label is centered.
    XorStamp(const QImage& mask, QPoint offset, int advance = 0);
    // `inked` holds a byte per pixel of `box` (relative to the point drawn
    // at), row by row, 1 where inked.
    XorStamp(QRect box, const std::vector<uint8_t>& inked, int advance);

    // Flips `bits` of every inked pixel inside the image.
    void Draw(const XorTarget& image, QPoint at, QRgb bits) const;
    // Where the stamp drawn at `at` can reach.
    QRect Box(QPoint at) const { return box_.translated(at); }
    int advance() const { return advance_; }
    // Row y of the box (0 is its top): a byte per column, 1 where inked.
    const uint8_t* InkRow(int y) const { return padded_.data() + static_cast<size_t>(y * pitch_); }

private:
    void TakeInk(const std::vector<uint8_t>& inked);

    // A byte per pixel of the box, 1 where inked, each row followed by
    // zeros, `pitch_` bytes a row: a row's stretch flips in whole sixteens
    // of pixels (SSE2), where runs of a pixel or two (a text's strokes)
    // would cost a branch each.
    std::vector<uint8_t> padded_;
    int pitch_ = 0;
    // Per row of the box, its first and last inked column (first > last:
    // none); a symbol's rows are mostly empty.
    std::vector<std::pair<int, int>> rowSpans_;
    QRect box_; // relative to the point drawn at
    int advance_ = 0;
};

// The pixels from one end of `line` to the other, both included. (A QRect
// made from the two points and normalized would leave out the ends of a line
// drawn up or to the left.)
QRect LineBox(const QLine& line);

// Flips `bits` of every pixel of a one-pixel line (both ends included) that
// lies inside the image. The painter's own thin lines go a pixel at a time
// through its span machinery, far slower than this walk.
void XorThinLine(const XorTarget& image, const QLine& line, QRgb bits);

} // namespace kiv
