#include "app/planwindow/PlanWindowCommands.h"

#include "app/mapview/MapState.h"
#include "app/mapview/ViewOptionCommands.h"
#include "app/planwindow/AutoRouteOptionsDialog.h"
#include "app/planwindow/FlightPlanDlg.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"

#include <QGuiApplication>
#include <QScreen>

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
}

PlanWindowCommands::~PlanWindowCommands() {
    options_.startupHooks.closePlanWindow = nullptr;
    // The program ends with the window open: it goes without a word.
    delete window_.data();
}

CFlightPlanDlg* PlanWindowCommands::window() const {
    return window_;
}

void PlanWindowCommands::Toggle() {
    if (window_ != nullptr)
        Close();
    else
        Open();
    if (!state_.plan.planRoute.empty()) state_.Redraw();
}

void PlanWindowCommands::Open() {
    if (window_ != nullptr) return;
    auto* window =
        new CFlightPlanDlg(doc_, state_, database_, options_.settings().autoRoute, hooks);
    window_ = window;
    connect(window, &CFlightPlanDlg::closed, this, [this, window] {
        if (window_ == window) window_ = nullptr;
        window->deleteLater();
        frame_.commands().UpdateAll();
    });
    // Beside the map, as far as the screen allows.
    const QRect frameArea = frame_.frameGeometry();
    QPoint at(frameArea.right() + 1, frameArea.top());
    if (const QScreen* screen = frame_.screen()) {
        const QRect screenArea = screen->availableGeometry();
        window->resize(std::min(window->width(), screenArea.width()), window->height());
        at.setX(std::max(screenArea.left(),
                         std::min(at.x(), screenArea.right() + 1 - window->width())));
        at.setY(std::max(screenArea.top(), at.y()));
    }
    window->move(at);
    window->show();
    window->raise();
    window->activateWindow();
}

void PlanWindowCommands::Close() {
    if (window_ != nullptr) window_->close();
}

} // namespace kiv
