#include "app/overlay/TextStamps.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace kiv {

namespace {

// Enough for every character of any label many times over; a flood of
// strange callsigns only makes the glyphs be drawn again.
constexpr size_t kMostGlyphs = 1024;

} // namespace

void TextStamps::SetFont(const QFont& font) {
    font_ = font;
    font_.setStyleStrategy(QFont::NoAntialias);
    font_.setKerning(false); // glyphs stand at their own advances
    const QFontMetrics metrics(font_);
    height_ = metrics.height();
    ascent_ = metrics.ascent();
    glyphs_.clear();
}

const TextStamps::Glyph& TextStamps::GlyphOf(char32_t character) {
    const auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;
    if (glyphs_.size() >= kMostGlyphs) glyphs_.clear();

    const QString text = QString::fromUcs4(&character, 1);
    const QFontMetrics metrics(font_);
    Glyph glyph;
    glyph.advance = QFontMetricsF(font_).horizontalAdvance(text);
    QRect reach = metrics.boundingRect(text).translated(0, ascent_) |
                  QRect(0, 0, std::max(metrics.horizontalAdvance(text), 1), height_);
    reach.adjust(-1, -1, 1, 1);
    QImage image(reach.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        painter.drawText(-reach.left(), ascent_ - reach.top(), text);
    }
    glyph.stamp = XorStamp(image, reach.topLeft());
    return glyphs_.emplace(character, std::move(glyph)).first->second;
}

XorStamp TextStamps::Make(const QString& text) {
    // The pen moves by the glyphs' fractional advances, as the painter
    // spaces a text; each glyph stands at the whole pixel nearest to it.
    const QList<uint> characters = text.toUcs4();
    QRect box;
    double pen = 0;
    for (const uint character : characters) {
        const Glyph& glyph = GlyphOf(character);
        box |= glyph.stamp.Box(QPoint(static_cast<int>(std::lround(pen)), 0));
        pen += glyph.advance;
    }
    const int advance = static_cast<int>(std::lround(pen));
    std::vector<uint8_t> inked(static_cast<size_t>(box.width()) *
                               static_cast<size_t>(box.height()));
    pen = 0;
    for (const uint character : characters) {
        const Glyph& glyph = GlyphOf(character);
        const QRect at = glyph.stamp.Box(QPoint(static_cast<int>(std::lround(pen)), 0));
        for (int y = 0; y < at.height(); ++y) {
            uint8_t* row =
                inked.data() + (at.top() - box.top() + y) * box.width() + (at.left() - box.left());
            const uint8_t* from = glyph.stamp.InkRow(y);
            for (int x = 0; x < at.width(); ++x) row[x] |= from[x];
        }
        pen += glyph.advance;
    }
    return XorStamp(box, inked, advance);
}

} // namespace kiv
