#pragma once
// The flight plan window: a window of its own beside the map, owned by the
// main window (it stays above it and closes with it), that shows the leg
// table in a list of 14 columns and carries the commands that edit, route,
// wind, load, save, import, export, print and preview the plan. Its title
// names the plan file it came from, if any. It owns
// the leg table and the aircraft profile while it is open (the route and the
// winds stay with the map, so they survive closing it). While it is open
// the plan's planWindow is its table, and every refresh of the table shows
// the rows anew.
//
// Enter closes the window; Escape opens Aircraft Data; Ctrl+P prints the
// plan. The dialogs it opens are its own, so that they come up over it.
//
// User-interface thread only.

#include "app/planwindow/PlanWindowHooks.h"
#include "plan/PlanButtons.h"
#include "plan/PlanTable.h"

#include <QWidget>
#include <string>

class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidget;

namespace kiv {

class CKivDoc;
class DatabaseCommands;
struct AutoRouteOptions;
struct MapState;
struct PlanFormat;

class CFlightPlanDlg : public QWidget {
    Q_OBJECT
public:
    // `autoRoute` are the options Save Options writes; `hooks` belong to the
    // window's owner, who may fill them in later. `owner` is the main window.
    CFlightPlanDlg(CKivDoc& doc, MapState& state, DatabaseCommands& database,
                   AutoRouteOptions& autoRoute, const PlanWindowHooks& hooks,
                   QWidget* owner = nullptr);
    ~CFlightPlanDlg() override;

    PlanTable& table() { return table_; }
    QTreeWidget* list() const { return list_; }
    QMenuBar* menuBar() const { return menuBar_; }

    // Rebuilds the table from the route and shows it (a beep while one runs).
    void RefreshPlanList();
    // The first selected row, -1 none.
    int GetSelectedRow() const;
    void UpdatePlanButtons();
    PlanButtons buttons() const { return buttons_; }
    // An import runs: the scenery list that an old plan brings along loads
    // without closing the window.
    bool importing() const { return importing_; }
    // Wide enough for every column as it starts and as the rows stand.
    QSize sizeHint() const override;

    // The buttons and menu commands.
    void Up();
    void Down();
    void Delete();
    void ClearAll();
    // File > New: an empty plan that no file has given a name yet.
    void New();
    void Add();
    void AutoRoute();
    void Wind();
    void FlyTo();
    void DpStar();
    void Open();
    void Save();
    void Import(const PlanFormat& format);
    void Export(const PlanFormat& format);
    void Print();
    void PrintPreview();
    void Aircraft();
    void Options();

signals:
    // The user closed the window; its owner deletes it.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildList();
    void BuildMenus();
    QPushButton* Button(const char* text, const char* name, void (CFlightPlanDlg::*command)());
    void ShowRows();
    void SelectRow(int row);
    void ListClicked();
    void ListDoubleClicked();
    void Move(bool up);
    // The plan changed: the list shows it and the map draws it afresh.
    void PlanChanged();
    // The title, and the header tips that name the profile's fuel unit.
    void ShowPlanNames();
    std::string SettingsPath() const;

    CKivDoc& doc_;
    MapState& state_;
    DatabaseCommands& database_;
    AutoRouteOptions& autoRoute_;
    const PlanWindowHooks& hooks_;
    PlanTable table_;
    PlanButtons buttons_;
    QMenuBar* menuBar_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* clearAll_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* autoRouteButton_ = nullptr;
    QPushButton* wind_ = nullptr;
    QPushButton* flyTo_ = nullptr;
    QPushButton* dpStar_ = nullptr;
    QAction* print_ = nullptr;
    QAction* printPreview_ = nullptr;
    bool showingRows_ = false;
    bool importing_ = false;
    int initialColumnsWidth_ = 0; // the columns as they start, before any rows
};

} // namespace kiv
