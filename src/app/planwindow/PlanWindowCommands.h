#pragma once
// The main window's plan commands: "Flight Plan..." opens and closes the
// flight plan window (its check mark shows whether it is open), "Plan
// Options..." edits the auto-route options. The window is made on opening
// and deleted on closing; the route and the winds stay with the map.
//
// The window belongs to the main window: it stays above it and closes with
// it. It also closes when a scenery list loads (the plan's records are gone
// with the old database), unless the list comes with an old plan that the
// window itself imports.

#include "app/planwindow/PlanWindowHooks.h"

#include <QObject>
#include <QPointer>

namespace kiv {

class CFlightPlanDlg;
class CKivDoc;
class CMainFrame;
class DatabaseCommands;
class ViewOptionCommands;
struct MapState;

class PlanWindowCommands : public QObject {
    Q_OBJECT
public:
    // Binds the commands in the frame's table; the frame owns this. The
    // start-up block closes the window through `options`' hooks.
    PlanWindowCommands(CKivDoc& doc, MapState& state, CMainFrame& frame, DatabaseCommands& database,
                       ViewOptionCommands& options);
    ~PlanWindowCommands() override;

    // Set by the parts that print, make GPS fixes and fly; the open window
    // uses them as they stand.
    PlanWindowHooks hooks;

    // The open window, nullptr while it is closed.
    CFlightPlanDlg* window() const;
    // "Flight Plan...": opens the window; brings an open one to the front
    // when it is hidden, minimised or off the screen; closes it when it is
    // in front.
    void Toggle();
    void Open();
    void Close();
    // The open window is shown, not minimised, exposed and on a screen. It
    // is the main window's own, so nothing of the main window covers it.
    bool InFront() const;

private:
    void Place(CFlightPlanDlg& window) const;
    void BringToFront();

    CKivDoc& doc_;
    MapState& state_;
    CMainFrame& frame_;
    DatabaseCommands& database_;
    ViewOptionCommands& options_;
    QPointer<CFlightPlanDlg> window_;
};

} // namespace kiv
