#include "app/database/MapFlash.h"

#include "app/mapview/KivView.h"
#include "map/Viewport.h"

#include <QPainter>
#include <cmath>

namespace kiv {

namespace {

constexpr int kFlashMs = 1000;
constexpr int kFrameMs = 30;
constexpr int kPulses = 2;
// The ring's radius in pixels, from where it starts to where it closes.
constexpr double kOuterRadius = 22;
constexpr double kInnerRadius = 7;
// Half the square the ring and its halo take, line widths included.
constexpr int kHalfArea = 27;

} // namespace

MapFlash::MapFlash(const Viewport& viewport, QObject* parent)
    : QObject(parent), viewport_(viewport) {
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &MapFlash::Tick);
}

MapFlash::~MapFlash() {
    if (view_) view_->paintOnTop = nullptr;
}

void MapFlash::Start(CKivView* view, double lat, double lon) {
    if (running()) Stop();
    if (view == nullptr) return;
    view_ = view;
    lat_ = lat;
    lon_ = lon;
    view_->paintOnTop = [this](QPainter& painter) { Paint(painter); };
    clock_.start();
    timer_.start();
    Tick();
}

QRect MapFlash::area() const {
    if (!running()) return {};
    const WindowPoint at = viewport_.LatLonToWindow(lon_, lat_);
    if (!at.visible) return {};
    return {at.x - kHalfArea, at.y - kHalfArea, 2 * kHalfArea + 1, 2 * kHalfArea + 1};
}

void MapFlash::Tick() {
    if (clock_.elapsed() >= kFlashMs || !view_) {
        Stop();
        return;
    }
    // The map may have moved since the last frame: both places are repainted.
    const QRect now = area();
    view_->update(shown_.united(now));
    shown_ = now;
}

void MapFlash::Stop() {
    timer_.stop();
    if (!view_) return;
    view_->paintOnTop = nullptr;
    view_->update(shown_);
    shown_ = {};
    view_ = nullptr;
}

void MapFlash::Paint(QPainter& painter) const {
    const QRect square = area();
    if (square.isEmpty()) return;
    const double pulse = std::fmod(static_cast<double>(clock_.elapsed()) * kPulses / kFlashMs, 1.0);
    const double radius = kOuterRadius - (kOuterRadius - kInnerRadius) * pulse;
    const QPointF center = QRectF(square).center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A light halo under the ring, so that it shows on dark and light maps alike.
    painter.setPen(QPen(QColor(255, 255, 255), 6));
    painter.drawEllipse(center, radius, radius);
    painter.setPen(QPen(QColor(230, 40, 160), 3));
    painter.drawEllipse(center, radius, radius);
    painter.restore();
}

} // namespace kiv
