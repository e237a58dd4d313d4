/*
 * Prepares what the painters of one drawing share and supplies the line, box and text primitives
 * they draw with. The FrameContext constructor settles pens, fonts, symbol size and the route
 * filter once, and its const methods then answer from that state. Thin lines that go through
 * ThinLine stop one step before their second point, while wider pens draw end to end. LineBatch
 * holds lines back until Flush, so the painter's pen must still be the intended one at that
 * moment.
 */
#include "map/MapFrame.h"

#include "map/MapStyle.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kiv {

namespace {

// A 1-pixel pen that covers both ends of a line (see ThinLine).
QPen ThinPen(RgbColor colour) {
    QPen pen{ToQColor(colour)};
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// num / den rounded to the nearest integer, halves away from zero.
int64_t RoundedQuotient(int64_t num, int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Division truncates toward zero, so a negative numerator is mirrored to round the same way: 7
    // / 2 gives 16 / 4 = 4, and -7 / 2 gives -4.
    return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

// The map font at the surface's pixel size; printer pages get it larger.
QFont LabelFont(const MapFont& font, bool printing) {
    QFont made(QString::fromLatin1(font.family.c_str()));
    made.setStyleHint(QFont::SansSerif);
    // The sign of the height is dropped, and a height of 0 becomes 1 because Qt accepts only pixel
    // sizes above zero.
    made.setPixelSize(std::max(1, std::abs(font.height)) * (printing ? kPrintFontFactor : 1));
    made.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    made.setItalic(font.italic);
    return made;
}

MapPens MakePens() {
    MapPens pens;
    pens.red = ThinPen(kRed);
    pens.green = ThinPen(kGreen);
    pens.blue = ThinPen(kBlue);
    pens.lightGrey = ThinPen(kLightGrey);
    pens.amber = ThinPen(kAmber);
    pens.beige = ThinPen(kBeige);
    pens.black = ThinPen(kBlack);
    pens.plan = QPen(ToQColor(kRed), kPlanPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pens;
}

} // namespace

// Members are initialised in the order the class declares them, so labelFont must stay declared
// ahead of titleFont and labelMetrics_, which are made from it.
FrameContext::FrameContext(QPainter& painter_, const Viewport& view_, const MapScene& scene_,
                           LabelPlacer& labels_, QImage& fancyPicture_)
    : painter(painter_), view(view_), scene(scene_), options(scene_.options), doc(scene_.doc),
      labels(labels_), fancyPicture(fancyPicture_), pens(MakePens()),
      labelFont(LabelFont(options.mapFont, scene.printing)), titleFont(labelFont),
      labelMetrics_(labelFont, painter.device()) {
    titleFont.setPixelSize(labelFont.pixelSize() * 2);
    symbolSize = std::min(view.drawWidth /
                              (options.largeSymbols ? kLargeSymbolDivisor : kSmallSymbolDivisor),
                          kMaxSymbolSize);
    fullSymbols = view.zoomLevel > options.transitionLevel;
    blackPrinting = scene.printing && options.forceBlackPrinting;
    if (options.planDataOnly) {
        // One flag per record as the document stands now, so Shown needs no search of the route.
        // Route entries outside the records are passed over.
        inPlan_.assign(doc.records.size(), 0);
        if (scene.plan)
            for (const int32_t index : scene.plan->route)
                if (index >= 0 && static_cast<size_t>(index) < inPlan_.size())
                    inPlan_[static_cast<size_t>(index)] = 1;
    }
}

QColor FrameContext::LayerColour(RgbColor coloured) const {
    return blackPrinting ? QColor(Qt::black) : ToQColor(coloured);
}

// With the filter on, the index is not checked here; the caller must pass one within the records,
// as ForEachShown does.
bool FrameContext::Shown(int32_t record) const {
    return !options.planDataOnly || inPlan_[static_cast<size_t>(record)] != 0;
}

// With `every` at 100 the question is put at items 1, 101, 201 and so on, never at item 0. A
// printed page is not abandoned.
bool FrameContext::Abandon(size_t item, int every) const {
    if (every <= 0 || scene.printing || item % static_cast<size_t>(every) != 1) return false;
    return scene.abandonRequested && scene.abandonRequested();
}

// The height is the font's line height whatever the text, so an empty string still has one.
QSize FrameContext::TextSize(const std::string& text) const {
    const QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return {labelMetrics_.horizontalAdvance(shown), labelMetrics_.height()};
}

void FrameContext::Text(int left, int top, const std::string& text, QColor colour) const {
    Text(left, top, text, labelFont, colour);
}

// The painter's pen and font are put back afterwards, so a layer can write a label and go on
// drawing with its own pen.
void FrameContext::Text(int left, int top, const std::string& text, const QFont& font,
                        QColor colour) const {
    const QPen layerPen = painter.pen();
    const QFont layerFont = painter.font();
    painter.setPen(colour);
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    // Qt places text by its baseline, hence the ascent added to the top edge.
    painter.drawText(left, top + metrics.ascent(),
                     QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    painter.setFont(layerFont);
    painter.setPen(layerPen);
}

std::optional<QLine> ThinLine(int x1, int y1, int x2, int y2) {
    const int64_t dx = static_cast<int64_t>(x2) - x1, dy = static_cast<int64_t>(y2) - y1;
    if (dx == 0 && dy == 0) return std::nullopt;
    // One step back from the second point along the line's longer axis.
    int64_t x, y;
    if (std::abs(dx) >= std::abs(dy)) {
        x = x2 - (dx > 0 ? 1 : -1);
        // From (0, 0) to (10, 4), x stops at 9 and y is 36 / 10 rounded, so the line ends at (9,
        // 4). The divisor is the longer axis and so is not 0 here.
        y = y1 + RoundedQuotient((x - x1) * dy, dx);
    } else {
        y = y2 - (dy > 0 ? 1 : -1);
        x = x1 + RoundedQuotient((y - y1) * dx, dy);
    }
    return QLine(x1, y1, static_cast<int>(x), static_cast<int>(y));
}

void DrawLine(QPainter& painter, int x1, int y1, int x2, int y2) {
    if (painter.pen().widthF() > 1) {
        painter.drawLine(x1, y1, x2, y2);
        return;
    }
    if (const std::optional<QLine> line = ThinLine(x1, y1, x2, y2)) painter.drawLine(*line);
}

void LineBatch::Polyline(std::initializer_list<QPoint> points) {
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        if (previous) lines_.emplace_back(*previous, point);
        previous = &point;
    }
}

void LineBatch::Plus(int x, int y) {
    // The second point is left out, so each end is given one step beyond the last pixel wanted: x
    // + 2 for a bar ending at x + 1.
    Line(x - 1, y, x + 2, y);
    Line(x, y - 1, x, y + 2);
}

void LineBatch::SmallCross(int x, int y) {
    Line(x - 1, y - 1, x + 3, y + 3);
    Line(x + 2, y - 1, x - 2, y + 3);
}

// The list is emptied once drawn, so a further call, or the destructor's, does not draw the same
// lines again.
void LineBatch::Flush() {
    if (lines_.empty()) return;
    painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    lines_.clear();
}

// Qt's outline with a 1-pixel pen reaches one pixel beyond the rectangle's width, hence the - 1:
// left 10 and right 20 give width 9 and cover pixels 10 to 19.
void DrawBox(QPainter& painter, int left, int top, int right, int bottom) {
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void DrawEllipse(QPainter& painter, int left, int top, int right, int bottom) {
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

} // namespace kiv
