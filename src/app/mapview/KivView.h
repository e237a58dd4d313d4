#pragma once
// The map window: draws the database with the shared map state through the
// renderer, and turns the mouse and the keys into the map's movements,
// measurements and the Details of an item.
//
// Drawing. A change of the view only asks for a drawing (a queued call); the
// drawing itself runs outside paintEvent, into a work image, and paintEvent
// shows the last completed image, with the scale bar and the measuring band
// on top (a map dragged with the left button shows that image moved along
// until the drawing of the new view completes). While the renderer draws,
// it asks now and then whether to give up: that question lets the pending
// events run (input, timers, commands) and answers yes when one of them
// changed the view. The abandoned drawing leaves the shown image as it was
// and a fresh one is queued. So paintEvent never runs the event loop, and a
// zoom or a pan issued during a long drawing cancels it at once.
// Whatever runs in those events may change the view or the document; every
// such change asks for a drawing, so the renderer gives up before it looks
// at the database again.
//
// User-interface thread only.

#include "map/MapMeasure.h"
#include "map/MapRenderer.h"
#include "map/ScaleBar.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace kiv {

class CKivDoc;

class CMainFrame;
struct MapState;

class CKivView : public QWidget {
    Q_OBJECT
public:
    CKivView(CKivDoc& doc, MapState& state, CMainFrame& frame);
    // Writes the last view to kiv.ini.
    ~CKivView() override;

    bool drawingInProgress() const { return drawingInProgress_; }
    // The view changed: a drawing in progress gives up, a fresh one is queued.
    void RequestRedraw();
    // The last completed drawing.
    const QImage& backBuffer() const { return shown_; }
    bool firstDraw() const { return firstDraw_; }
    const MapMeasure& measure() const { return measure_; }
    // The scale bar of the last completed drawing, and where its bar lies
    // in the window (empty without one).
    const std::optional<ScaleBar>& scaleBar() const { return scaleBar_; }
    QRect ScaleBarArea() const;

    // Draws now (tests, and the queued call). Nothing while a drawing runs:
    // that one starts afresh when it has given up.
    void DrawMap();

    // Shows `image` (the last completed map image with something drawn on
    // it, the link's aircraft) in its place until the next drawing completes
    // or it is withdrawn with null; repaints only `changed`. The image is
    // its owner's and must live while it is shown.
    void ShowOverlaid(const QImage* image, const QRegion& changed);

    // Drawn over the map whenever the window is painted, while set (a found
    // item's flash); whoever sets it asks for the repaint of what it covers.
    std::function<void(QPainter&)> paintOnTop;

signals:
    // The end of every drawing; `completed` false when it gave up.
    void drawingEnded(bool completed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ConnectState();
    void ScheduleDraw();
    bool CheckAbort();
    // False when the point has no position (off the globe): nothing moved.
    bool CenterOnPoint(int x, int y);
    void ShowNearestDetails(int x, int y);
    void PostCommand(int id);
    void ShowBand(int x2, int y2);
    void ShowCenterText();
    void ShowCursorPosition(QPoint at);
    void EndPan(QPoint at);
    void PaintScaleBar(QPainter& painter) const;
    void PaintBand(QPainter& painter) const;
    // Where the shown image lies: moved by the drag under way and by the
    // drags whose drawing has not completed yet.
    QPoint ImageOffset() const { return pendingPan_ + dragOffset_; }
    void SaveLastViewNow() const;

    CKivDoc& doc_;
    MapState& state_;
    CMainFrame& frame_;
    MapRenderer renderer_;
    QImage shown_;
    const QImage* overlaid_ = nullptr;
    MapMeasure measure_;
    std::vector<PathStep> band_; // the measuring band as shown
    // The status bar shows a measurement (the right button held, or let go
    // at measureTextAt_ and the mouse not moved on since).
    bool measureTextShown_ = false;
    QPoint measureTextAt_;
    std::optional<ScaleBar> scaleBar_;
    // The left button: where it went down, and whether it drags the map.
    std::optional<QPoint> leftPress_;
    bool panning_ = false;
    QPoint dragOffset_;
    QPoint pendingPan_;
    bool drawingInProgress_ = false;
    bool drawQueued_ = false;
    bool drawAgain_ = false; // asked for while drawing
    bool firstDraw_ = true;
    int wheelAngle_ = 0; // eighths of a degree not yet turned into zoom steps
};

} // namespace kiv
