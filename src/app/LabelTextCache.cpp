/*
 * Keeps laid-out texts by their string and draws from that store, laying out a text only when it
 * is first met.
 */
#include "app/LabelTextCache.h"

#include "app/CoreText.h"

#include <QPainter>

namespace kiv {

namespace {

// Enough for every label of the most aircraft shown, several times over.
constexpr size_t kMostTexts = 4096;

} // namespace

void LabelTextCache::Draw(QPainter& painter, const std::string& text, int x, int top) {
    // Clearing comes before the lookup, so the entry used below cannot be dropped while it is
    // drawn.
    if (painter.font() != font_ || texts_.size() > kMostTexts) {
        texts_.clear();
        font_ = painter.font();
    }
    auto found = texts_.find(text);
    if (found == texts_.end()) {
        QStaticText laidOut(FromCoreText(text));
        // Characters such as "<" are drawn as they are and not read as markup.
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), font_);
        found = texts_.emplace(text, std::move(laidOut)).first;
    }
    const QStaticText& laidOut = found->second;
    // drawStaticText takes the left edge: a text 40 wide centred on 100 starts at 80.
    painter.drawStaticText(QPointF(x - laidOut.size().width() / 2, top), laidOut);
}

} // namespace kiv
