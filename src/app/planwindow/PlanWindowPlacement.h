#pragma once
// Where the flight plan window opens: beside the main window when the
// screen has room for it there, otherwise below the main window's menu and
// toolbar, so that they stay in reach; always inside the screen's available
// area (the screen less its panels), shrunk to it when it is larger.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace kiv {

struct PlanWindowSpace {
    QRect available;     // the screen's available area
    QRect frame;         // the main window, with its decorations
    QRect bars;          // its menu bar and docked toolbar (empty: none shown)
    QMargins decoration; // what the window manager adds around a window
};

// The outer rectangle (decorations included) for a window whose inside
// wants `size` and can shrink to `minimum`.
QRect PlacePlanWindow(const PlanWindowSpace& space, QSize size, QSize minimum);

} // namespace kiv
