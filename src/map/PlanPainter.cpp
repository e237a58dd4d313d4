// The flight plan: its legs as great circles in red, a diamond and a name at
// each top of climb and beginning of descent, and (with plan information)
// each leg's distance and heading beside its middle.

#include "geo/GeoConstants.h"
#include "map/DrawGreatCircle.h"
#include "map/MapPainters.h"
#include "map/PlanDrawing.h"
#include "map/TruncateSafely.h"
#include "platform/CLocaleText.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

const char* PseudoRowName(int32_t kind) {
    switch (kind) {
    case kTopOfClimbRow: return "TOC";
    case kBeginDescentRow: return "BOD";
    default: return "TOC/BOD";
    }
}

// Headings within 90 degrees of north or south put a label below the point,
// the others above it.
bool LabelBelow(double heading) {
    return TruncateSafely(heading) % 180 < 91;
}

void PaintPseudoRow(const FrameContext& frame, const PlanLeg& row, QPoint at) {
    const int x = at.x(), y = at.y();
    const QPoint diamond[] = {{x, y + 3}, {x + 3, y}, {x, y - 3}, {x - 3, y}, {x, y + 3}};
    frame.painter.drawPolyline(diamond, 5);
    if (LabelBelow(row.heading))
        frame.Text(x + 5, y + 5, PseudoRowName(row.kind), Qt::black);
    else
        frame.Text(x + 10, y - 10, PseudoRowName(row.kind), Qt::black);
}

void PaintLegInformation(const FrameContext& frame, const PlanLeg& row, QPoint from, QPoint to) {
    const int mx = (from.x() + to.x()) / 2, my = (from.y() + to.y()) / 2;
    const int pixels = frame.view.MetresToPixels(row.legDistance * kMetresPerNm);
    const int root = static_cast<int>(std::sqrt(std::max(pixels, 0)));
    const int offset = root > 14 ? 15 : root;
    const std::string text = FormatCLocale("%1.1f nm @ %1.0f", row.legDistance, row.heading);
    const QSize size = frame.TextSize(text);
    const int top = LabelBelow(row.heading) ? my + offset : my - offset;
    const LabelRect placed = frame.labels.PlaceLabel(
        mx, my, {mx, top, mx + size.width(), top + size.height()}, LabelMode::Around);
    frame.Text(placed.left + 2, placed.top, text, Qt::black);
}

} // namespace

bool PaintFlightPlan(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    painter.setPen(frame.pens.plan);
    const std::vector<PlanLeg>& legs = frame.scene.plan->legs;
    for (size_t i = 1; i < legs.size(); ++i) {
        const PlanLeg& previous = legs[i - 1];
        const PlanLeg& row = legs[i];
        if (!DrawGreatCircle(painter, frame.view, previous.longitude, previous.latitude,
                             row.longitude, row.latitude))
            continue;
        const WindowPoint from = frame.view.LatLonToWindow(previous.longitude, previous.latitude);
        const WindowPoint to = frame.view.LatLonToWindow(row.longitude, row.latitude);
        if (row.kind < 0) PaintPseudoRow(frame, row, {to.x, to.y});
        if (frame.options.planInformation)
            PaintLegInformation(frame, row, {from.x, from.y}, {to.x, to.y});
    }
    painter.setPen(frame.pens.black);
    return true;
}

} // namespace kiv
