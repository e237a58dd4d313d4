#pragma once
// Label texts as exclusive-or stamps, put together from the glyphs of the
// map font: each character is drawn once (without smoothing, single pixels)
// and a text's stamp is its glyphs side by side at their advances. An
// aircraft's labels change as it climbs and the Fly-To distance at every
// update, and laying each new text out through the painter would cost more
// than the rest of the update.

#include "app/overlay/XorStamp.h"

#include <QFont>
#include <QString>
#include <unordered_map>

namespace kiv {

class TextStamps {
public:
    // Forgets every glyph of the font before.
    void SetFont(const QFont& font);
    // The stamp of `text` with the top-left of its box at the stamp's point;
    // its advance is the text's width.
    XorStamp Make(const QString& text);
    // The height of a line of text: the box's height.
    int height() const { return height_; }

private:
    struct Glyph {
        XorStamp stamp; // drawn at the pen, on the text box's top
        double advance = 0;
    };
    const Glyph& GlyphOf(char32_t character);

    QFont font_;
    int height_ = 0;
    int ascent_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace kiv
