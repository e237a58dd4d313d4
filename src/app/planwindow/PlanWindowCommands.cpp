#include "app/planwindow/PlanWindowCommands.h"

#include "app/mapview/MapState.h"
#include "app/mapview/ViewOptionCommands.h"
#include "app/planwindow/AutoRouteOptionsDialog.h"
#include "app/planwindow/FlightPlanDlg.h"
#include "app/planwindow/PlanWindowPlacement.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "database/KivDoc.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

namespace kiv {

PlanWindowCommands::PlanWindowCommands(CKivDoc& doc, MapState& state, CMainFrame& frame,
                                       DatabaseCommands& database, ViewOptionCommands& options)
    : QObject(&frame), doc_(doc), state_(state), frame_(frame), database_(database),
      options_(options) {
    frame_.commands().Bind(
        cmd::kFlightPlan, [this] { Toggle(); },
        [this](CommandUi& ui) { ui.checked = window_ != nullptr; });
    frame_.commands().Bind(cmd::kPlanOptions, [this] {
        AutoRouteOptionsDialog::Edit(options_.settings().autoRoute, &frame_);
    });
    options_.startupHooks.closePlanWindow = [this] { Close(); };
    connect(&frame_, &CMainFrame::closing, this, &PlanWindowCommands::Close);
    // A list is loading: the window goes with the plan, before the map
    // empties the route. The hook may outlive this object (the map window
    // goes later); it then passes the request on alone.
    doc_.views.emptyPlan = [self = QPointer<PlanWindowCommands>(this),
                            before = doc_.views.emptyPlan] {
        if (self != nullptr && self->window_ != nullptr && !self->window_->importing())
            self->Close();
        if (before) before();
    };
}

PlanWindowCommands::~PlanWindowCommands() {
    options_.startupHooks.closePlanWindow = nullptr;
    // The program ends with the window open: it goes without a word.
    delete window_.data();
}

CFlightPlanDlg* PlanWindowCommands::window() const {
    return window_;
}

bool PlanWindowCommands::InFront() const {
    if (window_ == nullptr || !window_->isVisible() || window_->isMinimized()) return false;
    // Unmapped or wholly covered, as far as the window system says.
    if (const QWindow* handle = window_->windowHandle(); handle != nullptr && !handle->isExposed())
        return false;
    const QRect outer = window_->frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(outer)) return true;
    return false;
}

void PlanWindowCommands::Toggle() {
    if (window_ == nullptr)
        Open();
    else if (!InFront())
        BringToFront();
    else
        Close();
    if (!state_.plan.planRoute.empty()) state_.Redraw();
}

void PlanWindowCommands::Open() {
    if (window_ != nullptr) return;
    auto* window =
        new CFlightPlanDlg(doc_, state_, database_, options_.settings().autoRoute, hooks, &frame_);
    window_ = window;
    connect(window, &CFlightPlanDlg::closed, this, [this, window] {
        if (window_ == window) window_ = nullptr;
        window->deleteLater();
        frame_.commands().UpdateAll();
    });
    Place(*window);
    window->show();
    window->raise();
    window->activateWindow();
}

void PlanWindowCommands::Place(CFlightPlanDlg& window) const {
    const QScreen* screen = frame_.screen();
    if (screen == nullptr) return;
    PlanWindowSpace space;
    space.available = screen->availableGeometry();
    space.frame = frame_.frameGeometry();
    // The plan window gets the decorations the main window has.
    const QRect inside = frame_.geometry();
    space.decoration =
        QMargins(inside.left() - space.frame.left(), inside.top() - space.frame.top(),
                 space.frame.right() - inside.right(), space.frame.bottom() - inside.bottom());
    const auto global = [this](const QWidget* bar) {
        return QRect(bar->mapTo(&frame_, QPoint(0, 0)) + frame_.geometry().topLeft(), bar->size());
    };
    if (const QMenuBar* menu = frame_.menuBar(); menu != nullptr && menu->isVisible())
        space.bars = global(menu);
    // A toolbar docked at the top lies under the menu; docked on another
    // side or floating it is not in the window's way there.
    if (const QToolBar* toolbar = frame_.toolbar();
        toolbar != nullptr && toolbar->isVisible() && !toolbar->isFloating() &&
        frame_.toolBarArea(toolbar) == Qt::TopToolBarArea)
        space.bars |= global(toolbar);

    const QRect outer = PlacePlanWindow(space, window.sizeHint(), window.minimumSizeHint());
    window.resize(outer.width() - space.decoration.left() - space.decoration.right(),
                  outer.height() - space.decoration.top() - space.decoration.bottom());
    // A window's position is that of its decorations' corner.
    window.move(outer.topLeft());
}

void PlanWindowCommands::BringToFront() {
    if (window_ == nullptr) return;
    if (window_->isVisible() && !window_->isMinimized()) {
        // Shown as far as the program knows, yet not to be seen: off the
        // screen, on another desktop or unmapped behind its back. Shown
        // afresh where it opens, it comes back to the user.
        window_->hide();
        Place(*window_);
    }
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

void PlanWindowCommands::Close() {
    if (window_ != nullptr) window_->close();
}

} // namespace kiv
