#include "app/mapview/KivView.h"

#include "app/mapview/MapState.h"
#include "app/mapview/PlanDrawingOf.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MainStatusBar.h"
#include "app/widgets/CoreText.h"
#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "map/LastView.h"
#include "map/NearestRecord.h"
#include "map/PlanDrawing.h"
#include "plan/PlanTable.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"

#include <QApplication>
#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <array>

namespace kiv {

namespace {

// Pixels an arrow key pans the map by.
constexpr int kPanPixels = 20;
// The wheel's angle for one notch: one zoom step each, however the turns
// are cut into events (fine-grained wheels and touchpads send parts of it).
constexpr int kWheelNotch = 120;
// The scale bar: its distance from the window's bottom-left corner, its
// thickness, the height of its end marks and the room around it.
constexpr int kScaleBarMargin = 12;
constexpr int kScaleBarThickness = 2;
constexpr int kScaleBarTick = 6;
constexpr int kScaleBarPadding = 4;
constexpr int kScaleBarFontPixels = 11;
// Not quite opaque: the map shows faintly through the scale bar's ground.
constexpr QRgb kScaleBarGround = qRgba(255, 255, 255, 220);

// The mouse has moved on from a point: beyond the distance a click may wander.
bool MovedOn(QPoint from, QPoint to) {
    return (to - from).manhattanLength() >= QApplication::startDragDistance();
}

// Where the database's arrays are and how long they are: a change of any of
// them during a drawing's event pump leaves the renderer's loops looking at
// freed or shorter arrays.
struct DocumentShape {
    std::array<const void*, 13> data{};
    std::array<size_t, 13> size{};

    explicit DocumentShape(const CKivDoc& doc) {
        const std::array<const std::vector<int32_t>*, 12> indexes = {
            &doc.runwayIndex,   &doc.ilsIndex,    &doc.vorIndex,        &doc.ndbIndex,
            &doc.markerIndex,   &doc.gpsFixIndex, &doc.airportIndex,    &doc.atisIndex,
            &doc.waypointIndex, &doc.routeIndex,  &doc.dynSceneryIndex, &doc.dynObjectIndex};
        data[0] = doc.records.data();
        size[0] = doc.records.size();
        for (size_t i = 0; i < indexes.size(); ++i) {
            data[i + 1] = indexes[i]->data();
            size[i + 1] = indexes[i]->size();
        }
    }
    bool operator==(const DocumentShape&) const = default;
};

} // namespace

CKivView::CKivView(CKivDoc& doc, MapState& state, CMainFrame& frame)
    : doc_(doc), state_(state), frame_(frame) {
    setObjectName("mapView");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The right button measures; no menu of the main window may come up.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMinimumSize(160, 100);
    // Moves without a button show the position under the pointer.
    setMouseTracking(true);
    ConnectState();
}

CKivView::~CKivView() {
    SaveLastViewNow();
    // Nothing may reach this window any more.
    state_.redraw = nullptr;
    state_.viewport.hooks = {};
    state_.plan.views.invalidateMap = nullptr;
    doc_.views.startAfresh = nullptr;
    doc_.views.resetZoom = nullptr;
    doc_.views.zoomToFit = nullptr;
    doc_.views.emptyPlan = nullptr;
}

void CKivView::SaveLastViewNow() const {
    ProfileFile ini(JoinPath(doc_.programDirectory(), kSettingsFileName));
    SaveLastView(state_.viewport, ini);
}

void CKivView::ConnectState() {
    Viewport& view = state_.viewport;
    view.hooks.invalidate = [this] { ScheduleDraw(); };
    view.hooks.showStatus = [this](const std::string& text) {
        // The view moved: a measurement shown is over.
        measureTextShown_ = false;
        frame_.SetStatusText(FromCoreText(text));
    };
    state_.redraw = [this] { RequestRedraw(); };
    state_.plan.views.invalidateMap = [this](bool) { RequestRedraw(); };

    // The document's requests, after whatever else was hooked there.
    CKivDoc::ViewHooks& hooks = doc_.views;
    auto wholeWorld = [this] {
        Viewport& v = state_.viewport;
        v.ResetToWholeWorld();
        v.FitViewport(width(), height());
        RequestRedraw();
    };
    hooks.startAfresh = [this, wholeWorld, before = hooks.startAfresh] {
        if (before) before();
        // The start-up block runs again on the next drawing.
        firstDraw_ = true;
        wholeWorld();
    };
    hooks.resetZoom = [wholeWorld, before = hooks.resetZoom] {
        if (before) before();
        wholeWorld();
    };
    hooks.zoomToFit = [this, before = hooks.zoomToFit] {
        if (before) before();
        state_.viewport.ZoomToFit(doc_.records);
    };
    hooks.emptyPlan = [this, before = hooks.emptyPlan] {
        if (before) before();
        // A list is loading: the record indices of the plan lose their meaning.
        state_.plan.ClearRoute();
        state_.plan.planWinds.clear();
        RequestRedraw();
    };
}

void CKivView::RequestRedraw() {
    state_.viewport.redrawRequested = true;
    ScheduleDraw();
}

void CKivView::ScheduleDraw() {
    if (drawingInProgress_) {
        drawAgain_ = true;
        return;
    }
    if (drawQueued_) return;
    drawQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            drawQueued_ = false;
            DrawMap();
        },
        Qt::QueuedConnection);
}

bool CKivView::CheckAbort() {
    const DocumentShape before(doc_);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const bool documentChanged = !(DocumentShape(doc_) == before);
    if (!state_.viewport.redrawRequested && !documentChanged) return false;
    state_.viewport.redrawRequested = false;
    drawAgain_ = true;
    return true;
}

void CKivView::DrawMap() {
    if (drawingInProgress_) {
        drawAgain_ = true;
        return;
    }
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return;
    Viewport& view = state_.viewport;
    // From here on a drawing is under way: whatever the start-up block's
    // messages let run only asks for another drawing.
    drawingInProgress_ = true;
    view.TakeSurfaceSize(w, h, false);
    if (firstDraw_ && state_.startupBlock && !state_.startupBlock()) {
        // A scenery list is loading instead; its end asks for a drawing.
        drawingInProgress_ = false;
        emit drawingEnded(false);
        if (drawAgain_) {
            drawAgain_ = false;
            ScheduleDraw();
        }
        return;
    }
    {
        const ProfileFile ini(JoinPath(doc_.programDirectory(), kSettingsFileName));
        RestoreLastView(view, ini);
    }
    // What the start-up block and the last view changed is drawn now.
    view.redrawRequested = false;
    drawAgain_ = false;

    FlightPlan& flightPlan = state_.plan;
    if (flightPlan.planWindow != nullptr) flightPlan.planWindow->RefreshPlanList(doc_, flightPlan);
    const PlanDrawing plan = PlanDrawingOf(flightPlan);

    QImage work(w, h, QImage::Format_RGB32);
    bool completed = false;
    if (!work.isNull()) {
        QPainter painter(&work);
        MapScene scene(doc_, state_.options);
        scene.plan = &plan;
        scene.fancyMaps = &state_.fancyMaps;
        scene.flightTrack = &state_.flightTrack;
        scene.abandonRequested = [this] { return CheckAbort(); };
        completed = renderer_.Draw(painter, view, scene) == DrawResult::Completed;
    }
    drawingInProgress_ = false;
    // An abandoned drawing is tried again; a window too big for an image
    // (no work image) is not, until it changes.
    const bool abandoned = !completed && !work.isNull();

    if (completed) {
        shown_ = std::move(work);
        overlaid_ = nullptr; // what was drawn over the old image is gone with it
        // The view drawn includes every drag let go before the drawing's end.
        pendingPan_ = {};
        scaleBar_ = ScaleBarOf(view);
        update();
        if (!measureTextShown_) frame_.SetStatusText(FromCoreText(view.UpdateStatusText()));
        firstDraw_ = false;
    }
    emit drawingEnded(completed);
    if (drawAgain_ || abandoned) {
        drawAgain_ = false;
        ScheduleDraw();
    }
}

void CKivView::ShowOverlaid(const QImage* image, const QRegion& changed) {
    overlaid_ = image;
    update(changed.translated(ImageOffset()));
}

void CKivView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (shown_.isNull()) {
        painter.fillRect(rect(), Qt::white);
    } else {
        const QImage& image = overlaid_ ? *overlaid_ : shown_;
        const QPoint offset = ImageOffset();
        const QRect placed = image.rect().translated(offset);
        // Only what was asked for: an aircraft update repaints a few places.
        for (const QRect& area : event->region()) {
            const QRect from = area.translated(-offset) & image.rect();
            if (!from.isEmpty()) painter.drawImage(from.topLeft() + offset, image, from);
        }
        // Where the image does not reach (a window grown since the last
        // drawing, a map dragged aside): white until the next drawing.
        if (!placed.contains(event->rect()))
            for (const QRect& area : event->region() - QRegion(placed))
                painter.fillRect(area, Qt::white);
    }
    PaintScaleBar(painter);
    if (paintOnTop) paintOnTop(painter);
    PaintBand(painter);
}

QRect CKivView::ScaleBarArea() const {
    if (!scaleBar_ || scaleBar_->pixels <= 0) return {};
    return {kScaleBarMargin, height() - kScaleBarMargin - kScaleBarThickness, scaleBar_->pixels,
            kScaleBarThickness};
}

void CKivView::PaintScaleBar(QPainter& painter) const {
    const QRect bar = ScaleBarArea();
    if (bar.isEmpty() || shown_.isNull()) return;
    QFont font = painter.font();
    font.setPixelSize(kScaleBarFontPixels);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString label = FromCoreText(scaleBar_->label);
    const int textHeight = metrics.height();
    const int wide = std::max(bar.width(), metrics.horizontalAdvance(label));
    const QRect text(bar.left(), bar.top() - kScaleBarTick - textHeight, wide, textHeight);
    painter.fillRect(
        QRect(text.topLeft(), QPoint(bar.left() + wide - 1, bar.bottom()))
            .adjusted(-kScaleBarPadding, -kScaleBarPadding, kScaleBarPadding, kScaleBarPadding),
        QColor::fromRgba(kScaleBarGround));
    // Filled, not stroked: the bar is exactly its pixels long.
    painter.fillRect(bar, Qt::black);
    painter.fillRect(bar.left(), bar.top() - kScaleBarTick, 1, kScaleBarTick, Qt::black);
    painter.fillRect(bar.right(), bar.top() - kScaleBarTick, 1, kScaleBarTick, Qt::black);
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, label);
}

void CKivView::PaintBand(QPainter& painter) const {
    if (band_.size() < 2) return;
    QRect box;
    for (const PathStep& step : band_) box |= QRect(step.x, step.y, 1, 1);
    box &= rect();
    if (box.isEmpty()) return;
    // The band inverts what it crosses, so that it shows on every colour:
    // each of its pixels once, also where two of its steps meet (inverting
    // step by step would turn those back and leave the line dashed).
    QBitmap pixels(box.size());
    pixels.fill(Qt::color0);
    {
        QPainter mask(&pixels);
        mask.setPen(QPen(Qt::color1, 0));
        mask.translate(-box.topLeft());
        for (size_t i = 1; i < band_.size(); ++i)
            if (band_[i].draw)
                mask.drawLine(band_[i - 1].x, band_[i - 1].y, band_[i].x, band_[i].y);
    }
    painter.save();
    painter.setClipRegion(QRegion(pixels).translated(box.topLeft()));
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(box, Qt::black);
    painter.restore();
}

void CKivView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    state_.viewport.Resize(width(), height());
}

void CKivView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ScheduleDraw();
}

bool CKivView::CenterOnPoint(int x, int y) {
    Viewport& view = state_.viewport;
    const std::optional<GeoPoint> at = view.WindowToLatLon(x, y);
    return at && view.CenterAt(at->lat, at->lon);
}

void CKivView::ShowNearestDetails(int x, int y) {
    measure_.Cancel();
    band_.clear();
    update();
    if (measureTextShown_) ShowCenterText();
    const Viewport& view = state_.viewport;
    const int record = FindNearestRecord(doc_, view, state_.options, BoxDiagonal(view), x, y);
    if (record != kNoRecord && state_.showDetails) state_.showDetails(record);
}

void CKivView::PostCommand(int id) {
    CommandTable* commands = &frame_.commands();
    QMetaObject::invokeMethod(
        commands, [commands, id] { commands->Run(id); }, Qt::QueuedConnection);
}

void CKivView::ShowBand(int x2, int y2) {
    band_ =
        MeasureLinePath(state_.viewport, measure_.measureStart.x, measure_.measureStart.y, x2, y2);
    update();
}

void CKivView::ShowCenterText() {
    measureTextShown_ = false;
    frame_.SetStatusText(FromCoreText(state_.viewport.UpdateStatusText()));
}

void CKivView::ShowCursorPosition(QPoint at) {
    // While the map is dragged, what lies under the pointer is the image's.
    const QPoint onMap = at - dragOffset_;
    const std::optional<std::string> text =
        CursorPositionText(state_.viewport, onMap.x(), onMap.y());
    frame_.mainStatusBar()->SetCursorText(text ? FromCoreText(*text) : QString());
}

void CKivView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // A click centers when the button goes up where it went down; a
        // drag beyond that pans.
        leftPress_ = at;
        panning_ = false;
    } else if (event->button() == Qt::RightButton) {
        band_.clear();
        update();
        measureTextShown_ = false;
        measure_.Begin(doc_, state_.viewport, state_.options, at.x(), at.y());
    }
    event->accept();
}

void CKivView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // The second click of a double click centers again at once; the
        // button going up after it does nothing more.
        leftPress_.reset();
        CenterOnPoint(at.x(), at.y());
    }
    if (event->button() == Qt::RightButton) ShowNearestDetails(at.x(), at.y());
    event->accept();
}

void CKivView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (leftPress_ && (event->buttons() & Qt::LeftButton) != 0) {
        if (!panning_ && MovedOn(*leftPress_, at)) {
            panning_ = true;
            setCursor(Qt::ClosedHandCursor);
        }
        if (panning_) {
            dragOffset_ = at - *leftPress_;
            update();
        }
    }
    if (measure_.measuring) {
        if (const std::optional<std::string> text =
                measure_.Move(doc_, state_.viewport, at.x(), at.y())) {
            ShowBand(at.x(), at.y());
            measureTextShown_ = true;
            frame_.SetStatusText(FromCoreText(*text));
        }
    } else if (measureTextShown_ && MovedOn(measureTextAt_, at)) {
        // The last measurement stays in view until the mouse moves on.
        ShowCenterText();
    }
    // A measurement names the position under the pointer itself (its second
    // one) and needs the room of the position's own pane meanwhile.
    if (measureTextShown_)
        frame_.mainStatusBar()->SetCursorText({});
    else
        ShowCursorPosition(at);
}

void CKivView::EndPan(QPoint at) {
    const QPoint press = *leftPress_;
    leftPress_.reset();
    if (!panning_) {
        CenterOnPoint(press.x(), press.y());
        return;
    }
    panning_ = false;
    unsetCursor();
    const QPoint moved = at - press;
    dragOffset_ = {};
    // The point dragged to the window's middle becomes the center; the image
    // stays where it was dragged until the new view is drawn.
    if (CenterOnPoint(width() / 2 - moved.x(), height() / 2 - moved.y())) pendingPan_ += moved;
    update();
}

void CKivView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (leftPress_) EndPan(at);
        return;
    }
    if (event->button() != Qt::RightButton) return;
    band_.clear();
    update();
    const bool measured = measureTextShown_;
    const Viewport& view = state_.viewport;
    const std::optional<GpsFixOffer> offer =
        measure_.End(doc_, view, state_.options, at.x(), at.y());
    // The measurement's text stays until the mouse moves on from here.
    if (measured)
        measureTextAt_ = at;
    else
        ShowCenterText();
    if (!offer) return;
    if (state_.insertGpsFixFrom) {
        state_.insertGpsFixFrom(offer->record, offer->released.lat, offer->released.lon);
        return;
    }
    // Without the GPS fix dialog the measurement from the item stays in view.
    const NavaidRecord* origin = doc_.RecordAt(offer->record);
    if (origin == nullptr) return;
    const double magnetic =
        NormalizeCourse(doc_.MagneticVariation(origin->lat, origin->lon) + offer->course);
    measureTextShown_ = true;
    measureTextAt_ = at;
    frame_.SetStatusText(
        FromCoreText(MeasureStatusText({origin->lat, origin->lon}, offer->released,
                                       offer->distanceNm * kMetresPerNm, offer->course, magnetic)));
}

void CKivView::wheelEvent(QWheelEvent* event) {
    wheelAngle_ += event->angleDelta().y();
    // A wheel turned away from the user gives a positive angle; with "Wheel
    // away zooms in" off, turning it toward the user zooms in.
    const bool awayZoomsIn = state_.options.wheelAwayZoomsIn;
    while (wheelAngle_ <= -kWheelNotch) {
        wheelAngle_ += kWheelNotch;
        PostCommand(awayZoomsIn ? cmd::kZoomOut : cmd::kZoomIn);
    }
    while (wheelAngle_ >= kWheelNotch) {
        wheelAngle_ -= kWheelNotch;
        PostCommand(awayZoomsIn ? cmd::kZoomIn : cmd::kZoomOut);
    }
    event->accept();
}

void CKivView::keyPressEvent(QKeyEvent* event) {
    const int cx = width() / 2;
    const int cy = height() / 2;
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Left: CenterOnPoint(cx - kPanPixels, cy); break;
    case Qt::Key_Up: CenterOnPoint(cx, cy - kPanPixels); break;
    case Qt::Key_Right: CenterOnPoint(cx + kPanPixels, cy); break;
    case Qt::Key_Down: CenterOnPoint(cx, cy + kPanPixels); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: PostCommand(cmd::kZoomIn); break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: // the minus key with Shift
        PostCommand(cmd::kZoomOut);
        break;
    case Qt::Key_N: ShowNearestDetails(cx, cy); break;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        if (keypad) ShowNearestDetails(cx, cy);
        break;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void CKivView::leaveEvent(QEvent* event) {
    frame_.mainStatusBar()->SetCursorText({});
    QWidget::leaveEvent(event);
}

} // namespace kiv
