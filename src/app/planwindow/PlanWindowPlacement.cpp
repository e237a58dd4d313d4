#include "app/planwindow/PlanWindowPlacement.h"

#include <algorithm>

namespace kiv {

namespace {

// The rectangle moved (not resized) so that it lies inside `area` as far as
// it can; one larger than the area keeps its top left corner in it.
QRect KeptInside(QRect rect, const QRect& area) {
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
    return rect;
}

} // namespace

QRect PlacePlanWindow(const PlanWindowSpace& space, QSize size, QSize minimum) {
    const QRect& area = space.available;
    const QMargins& d = space.decoration;
    const QSize outer(std::min(size.width() + d.left() + d.right(), area.width()),
                      std::min(size.height() + d.top() + d.bottom(), area.height()));

    // Beside the main window, at its height: right of it, else left of it.
    const int rightX = space.frame.right() + 1;
    if (rightX + outer.width() <= area.right() + 1)
        return KeptInside(QRect(QPoint(rightX, space.frame.top()), outer), area);
    const int leftX = space.frame.left() - outer.width();
    if (leftX >= area.left())
        return KeptInside(QRect(QPoint(leftX, space.frame.top()), outer), area);

    // Over the main window, under its bars and against the screen's right
    // edge (the map's middle stays in view as long as it can), as tall as
    // the room below the bars allows.
    const int top = space.bars.isEmpty() ? space.frame.top() : space.bars.bottom() + 1;
    const int minimumHeight = std::min(minimum.height() + d.top() + d.bottom(), area.height());
    const int room = area.bottom() + 1 - std::max(top, area.top());
    if (room < minimumHeight) {
        // The bars leave no room for the window: the screen's bottom.
        return KeptInside(
            QRect(QPoint(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height()),
                  outer),
            area);
    }
    const QSize below(outer.width(), std::min(outer.height(), room));
    return KeptInside(QRect(QPoint(area.right() + 1 - below.width(), top), below), area);
}

} // namespace kiv
