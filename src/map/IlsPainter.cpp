// ILSs: a small cross at the station; above the transition level the
// localiser's feather, a narrow triangle 2 km long pointing away along the
// reciprocal of the localiser heading, with its label boxed beyond the tip.

#include "geo/GeoConstants.h"
#include "map/MapPainters.h"
#include "map/MapStyle.h"
#include "map/TruncateSafely.h"

#include <array>
#include <cmath>

namespace kiv {

namespace {

// A leader from the feather's tip to the nearest corner of the box (the
// first of top-left, bottom-left, top-right, bottom-right on a tie).
void PaintLeader(QPainter& painter, const LabelRect& box, QPoint tip) {
    const std::array<QPoint, 4> corners{QPoint(box.left, box.top), QPoint(box.left, box.bottom),
                                        QPoint(box.right, box.top), QPoint(box.right, box.bottom)};
    const auto distance = [&tip](QPoint corner) {
        return std::hypot(double(corner.x() - tip.x()), double(corner.y() - tip.y()));
    };
    QPoint nearest = corners[0];
    for (const QPoint& corner : corners)
        if (distance(corner) < distance(nearest)) nearest = corner;
    DrawLine(painter, tip.x(), tip.y(), nearest.x(), nearest.y());
}

void PaintFeather(const FrameContext& frame, LineBatch& marks, const NavaidRecord& ils, int x,
                  int y) {
    const Viewport& view = frame.view;
    const double heading = ils.extra2 * kDegToRad;
    const int length = view.MetresToPixels(kLocalizerLength);
    int dx = TruncateSafely(std::sin(heading) * length);
    const int dy = TruncateSafely(-std::cos(heading) * length);
    if (view.flatWorld) dx = TruncateSafely(dx / std::cos(ils.lat * kDegToRad));
    marks.Polyline({{x, y},
                    {x - dx - dy / 10, y + dx / 10 - dy},
                    {x + dy / 10 - dx, y - dy - dx / 10},
                    {x, y}});
    if (!frame.options.id && !frame.options.freq) return;
    marks.Flush();
    const QPoint tip(x - dx, y - dy);
    const std::string text = SimpleLabelText(frame.options, ils);
    const QSize size = frame.TextSize(text);
    const int left = TruncateSafely(x - 1.5 * dx), top = TruncateSafely(y - 1.5 * dy);
    const LabelRect box = frame.labels.PlaceLabel(
        tip.x(), tip.y(), {left, top, left + size.width() + 4, top + size.height()},
        LabelMode::Beside);
    DrawBox(frame.painter, box.left, box.top, box.right, box.bottom);
    PaintLeader(frame.painter, box, tip);
    frame.Text(box.left + 2, box.top, text, Qt::black);
}

} // namespace

bool PaintIls(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    painter.setPen(frame.LayerPen(frame.pens.red));
    LineBatch marks(painter);
    const bool completed = ForEachShown(frame, frame.doc.ilsIndex, kAbandonCheckEvery,
                                        [&](const NavaidRecord& ils, WindowPoint at) {
                                            marks.SmallCross(at.x, at.y);
                                            if (frame.fullSymbols)
                                                PaintFeather(frame, marks, ils, at.x, at.y);
                                        });
    marks.Flush();
    painter.setPen(frame.pens.black);
    return completed;
}

} // namespace kiv
