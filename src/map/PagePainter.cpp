// The layers of the page itself: the white page, the world's outline, the
// page title, the Fly-To target and the center cross.

#include "map/MapPainters.h"
#include "map/MapStyle.h"
#include "map/TruncateSafely.h"

namespace kiv {

bool PaintWhitePage(const FrameContext& frame) {
    const QPaintDevice* device = frame.painter.device();
    frame.painter.fillRect(0, 0, device->width(), device->height(), ToQColor(kWhite));
    return true;
}

// With the page's white brush and black pen: the world's rectangle, or the
// globe's rim while the globe is small enough to show it.
bool PaintWorldOutline(const FrameContext& frame) {
    const Viewport& view = frame.view;
    if (view.flatWorld) {
        const WindowPoint northWest = view.LatLonToWindow(-180, 90);
        const WindowPoint southEast = view.LatLonToWindow(180, -90);
        DrawBox(frame.painter, northWest.x, northWest.y, southEast.x, southEast.y);
    } else if (view.zoomLevel < kGlobeRimBelowLevel) {
        const int cx = view.drawWidth / 2, cy = view.drawHeight / 2;
        const int rx = TruncateSafely(view.drawWidth * view.scaleX / 2);
        const int ry = TruncateSafely(view.drawHeight * view.scaleY / 2);
        DrawEllipse(frame.painter, cx - rx, cy - ry, cx + rx, cy + ry);
    }
    return true;
}

bool PaintPageTitle(const FrameContext& frame) {
    const std::string& title = frame.options.pageTitle;
    const int width = QFontMetrics(frame.titleFont, frame.painter.device())
                          .horizontalAdvance(QString::fromLatin1(title.c_str()));
    frame.Text(frame.view.drawWidth / 2 - width / 2, 1, title, frame.titleFont, Qt::black);
    return true;
}

// A red bull's-eye.
bool PaintFlyToTarget(const FrameContext& frame) {
    const WindowPoint at =
        frame.view.LatLonToWindow(frame.scene.flyToTarget->lon, frame.scene.flyToTarget->lat);
    if (!at.visible) return true;
    QPainter& painter = frame.painter;
    painter.setPen(frame.pens.red);
    for (const auto& [radius, colour] : {std::pair{8, kRed}, {6, kWhite}, {3, kRed}}) {
        painter.setBrush(ToQColor(colour));
        DrawEllipse(painter, at.x - radius, at.y - radius, at.x + radius, at.y + radius);
    }
    painter.setBrush(Qt::white);
    return true;
}

bool PaintCenterCross(const FrameContext& frame) {
    const int cx = frame.view.drawWidth / 2, cy = frame.view.drawHeight / 2;
    frame.painter.setPen(frame.pens.black);
    DrawLine(frame.painter, cx - 2, cy, cx + 3, cy);
    DrawLine(frame.painter, cx, cy - 2, cx, cy + 3);
    return true;
}

} // namespace kiv
