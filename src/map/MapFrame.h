#pragma once
// What every painter of one drawing reads: the surface, the projection, the
// scene, the pens and fonts, the symbol size and mode, the labels placed so
// far, and whether the drawing should be abandoned. Made once per drawing;
// the painters change only what they draw on and the label list.

#include "map/LabelPlacer.h"
#include "map/MapScene.h"
#include "map/MapStrokes.h"
#include "map/NavaidLabelText.h"
#include "map/Viewport.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv {

struct MapPens {
    QPen red, green, blue, lightGrey, amber, beige; // 1 pixel
    QPen black;                                     // the stock black pen
    QPen plan;                                      // red, 2 pixels, also in black printing
};

class FrameContext {
public:
    FrameContext(QPainter& painter, const Viewport& view, const MapScene& scene,
                 LabelPlacer& labels, QImage& fancyPicture);

    QPainter& painter;
    const Viewport& view;
    const MapScene& scene;
    const ViewOptions& options;
    const CKivDoc& doc;
    LabelPlacer& labels;
    QImage& fancyPicture; // the fancy maps' last picture, kept from drawing to drawing
    MapPens pens;
    QFont labelFont;
    QFont titleFont;
    int symbolSize = 0;
    bool fullSymbols = false;   // zoomLevel > transitionLevel
    bool blackPrinting = false; // a printer page with forceBlackPrinting

    // The pen (or text colour) of a layer that prints black.
    QPen LayerPen(const QPen& coloured) const { return blackPrinting ? pens.black : coloured; }
    QColor LayerColour(RgbColor coloured) const;

    // Plan Data Only lets through only the records of the route.
    bool Shown(int32_t record) const;
    // Asked at item `item` of a loop that checks every `every` items (0: never).
    bool Abandon(size_t item, int every) const;

    // Text in the label font, placed by its top-left corner.
    QSize TextSize(const std::string& text) const;
    void Text(int left, int top, const std::string& text, QColor colour) const;
    void Text(int left, int top, const std::string& text, const QFont& font, QColor colour) const;

private:
    QFontMetrics labelMetrics_;
    std::vector<uint8_t> inPlan_; // by record index, while Plan Data Only is on
};

// Calls draw(record, point) for every record of `indices` that is shown and
// projects visible. False when the drawing is to be abandoned.
template <typename Draw>
bool ForEachShown(const FrameContext& frame, std::span<const int32_t> indices, int checkEvery,
                  Draw&& draw) {
    for (size_t i = 0; i < indices.size(); ++i) {
        if (frame.Abandon(i, checkEvery)) return false;
        const int32_t index = indices[i];
        const NavaidRecord* record = frame.doc.RecordAt(index);
        if (record == nullptr || !frame.Shown(index)) continue;
        const WindowPoint at = frame.view.LatLonToWindow(record->lon, record->lat);
        if (at.visible) draw(*record, at);
    }
    return true;
}

// Lines of the map run from the first point up to the second, which is left
// out, so that a closed figure drawn point to point covers each corner once.
// Qt's own 1-pixel lines leave out whichever end lies further right or down;
// the map's are drawn with both ends in (the thin pens' square caps) up to the
// last pixel before the second point. Nothing for a line of no length.
std::optional<QLine> ThinLine(int x1, int y1, int x2, int y2);
// With the painter's pen: a thin one as above, a wider one end to end.
void DrawLine(QPainter& painter, int x1, int y1, int x2, int y2);

// Lines of one thin pen gathered and drawn together.
class LineBatch {
public:
    explicit LineBatch(QPainter& painter) : painter_(painter) {}
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;
    ~LineBatch() { Flush(); }

    void Line(int x1, int y1, int x2, int y2) {
        if (const std::optional<QLine> line = ThinLine(x1, y1, x2, y2)) lines_.push_back(*line);
    }
    // Through the points in turn; closed when the last repeats the first.
    void Polyline(std::initializer_list<QPoint> points);
    // The small plus (x - 1 .. x + 1) and the small cross (x - 1 .. x + 2, y - 1 .. y + 2).
    void Plus(int x, int y);
    void SmallCross(int x, int y);
    // Draws what is gathered with the painter's pen; due before anything else is drawn.
    void Flush();

private:
    QPainter& painter_;
    std::vector<QLine> lines_;
};

// Rectangles and ellipses by their bounding box, right and bottom edges
// left out, with the painter's pen and brush.
void DrawBox(QPainter& painter, int left, int top, int right, int bottom);
void DrawEllipse(QPainter& painter, int left, int top, int right, int bottom);

} // namespace kiv
