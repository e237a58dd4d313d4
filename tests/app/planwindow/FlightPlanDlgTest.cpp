// The flight plan window in the running program: opened from the main menu,
// filled by Send to Plan and by its Add button, edited, winded, routed,
// given a STAR, saved and opened again through its file dialogs.

#include "app/planwindow/FlightPlanDlg.h"

#include "AppFixture.h"
#include "app/database/DatabaseCommands.h"
#include "app/database/DatabaseDialog.h"
#include "app/database/SearchDialog.h"
#include "app/mapview/MapState.h"
#include "app/mapview/PrintCommands.h"
#include "app/planwindow/AircraftDataDialog.h"
#include "app/planwindow/PlanWindowCommands.h"
#include "app/planwindow/SelectProcedureDlg.h"
#include "app/planwindow/WindDialog.h"
#include "app/shell/CommandIds.h"
#include "plan/PlanCellText.h"
#include "plan/PlanSettingsKeys.h"
#include "plan/formats/PlanFormatSettings.h"
#include "plan/formats/PlanFormats.h"
#include "platform/ProfileFile.h"
#include "support/BglFixtures.h"
#include "support/ProcedureFixtures.h"
#include "support/RunCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

namespace kiv::test {
namespace {

class CFlightPlanDlgTest : public AppFixture {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and the test framework then skips the test body, so no
        // test runs on a program that did not start.
        ASSERT_TRUE(Start());
        // The start-up block of the first drawing closes the plan window:
        // open it only after that.
        WaitForFirstDrawing();
        // The four places lie one south of the other, from latitude 47.449 down to 45.588. The
        // route sea, olm, btg, pdx therefore runs straight on, with the two VORs between the
        // airports.
        sea = AddRecord(NavaidType::Airport, 47.449, -122.309, 132, "KSEA", "SEATTLE TACOMA");
        olm = AddRecord(NavaidType::Vor, 46.97, -122.90, 60, "OLM", "OLYMPIA");
        btg = AddRecord(NavaidType::Vor, 45.815, -122.53, 50, "BTG", "BATTLE GROUND");
        pdx = AddRecord(NavaidType::Airport, 45.588, -122.597, 9, "KPDX", "PORTLAND INTL");
        // Replaces the map's redraw hook with a counter, so a test can tell that a redraw was
        // asked for without looking at any pixels.
        app->mapState().redraw = [this] { ++redraws; };
    }
    // Appends a record and returns its index, the number that routes and winds use for it. With n
    // records there before, the new one gets index n. A VOR gets the frequency 113.4, any other
    // type 0.
    int AddRecord(NavaidType type, double lat, double lon, int metres, const char* ident,
                  const char* name) {
        doc().AddRecord(type, lat, lon, metres, type == NavaidType::Vor ? 113.4 : 0, ident, name, 0,
                        0, 0, "test.bgl");
        const int index = static_cast<int>(doc().records.size()) - 1;
        // The record has to be indexed as well as stored: a test later looks OLM up by its text in
        // the search dialog.
        doc().IndexNewRecord(index);
        return index;
    }
    // Opens the window and waits until it is on the screen, as the user sees it.
    CFlightPlanDlg* OpenWindow() {
        // The command is a toggle. Run while the window is already open and in front, it would
        // close it, so call this helper only when no window is open.
        EXPECT_TRUE(frame().commands().Run(cmd::kFlightPlan));
        CFlightPlanDlg* window = app->planWindowCommands().window();
        if (window != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        // May be null when the command opened nothing. The failure is then not yet recorded here,
        // which is why several callers assert on the result before they use it.
        return window;
    }
    // Gives the live route by reference, so assigning to it changes the plan at once. An open
    // window does not learn of it that way: set the route before opening, or call RefreshPlanList
    // afterwards.
    std::vector<int32_t>& route() { return app->mapState().plan.planRoute; }
    QString Cell(CFlightPlanDlg* window, int row, PlanColumn column) {
        // The row must exist, since topLevelItem gives null for one out of range and the result is
        // used unchecked. That includes the -1 that RowOf returns for a record not in the plan.
        return window->list()->topLevelItem(row)->text(static_cast<int>(column));
    }
    int Image(CFlightPlanDlg* window, int row) {
        // The number of the row's picture is kept as user data on the first column. The tests
        // below meet 4 for an airport, 2 for a VOR and 1 for the Fly-To target.
        return window->list()->topLevelItem(row)->data(0, Qt::UserRole).toInt();
    }
    static QPushButton* ButtonOf(CFlightPlanDlg* window, const char* name) {
        auto* button = window->findChild<QPushButton*>(name);
        // An EXPECT and not an ASSERT, because ASSERT works only in functions that return void. A
        // wrong name is reported here before the caller uses the null pointer.
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    // Makes the window the active one, as a click on it does. (A window of
    // the main window counts as active while the main window is.)
    static void Activate(QWidget* window) {
        window->activateWindow();
        // Activation comes through the event loop and not within the call above, so the key
        // presses that follow have to wait for it, here for up to two seconds.
        ASSERT_TRUE(
            QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000));
    }
    static QAction* MenuItem(CFlightPlanDlg* window, const QString& text) {
        // The text is compared whole, including the ampersand that marks the access key: "&Print"
        // and "Print Pre&view" are found, "Print" is not.
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text) return action;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    // Selects a row as a click does.
    static void ClickRow(CFlightPlanDlg* window, int row) {
        QTreeWidget* list = window->list();
        const QRect area = list->visualItemRect(list->topLevelItem(row));
        // Item rectangles are in the coordinates of the viewport, and the viewport is also the
        // widget that receives a list's mouse events, so the click goes there and not to the list
        // itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, area.center());
        // A failed ASSERT leaves this helper only; the test that called it goes on with the wrong
        // row selected and may report further failures.
        ASSERT_EQ(window->GetSelectedRow(), row);
    }
    int RowOf(CFlightPlanDlg* window, int record) {
        const std::vector<PlanLeg>& legs = window->table().legs;
        // Rows and route positions differ, because the table also holds computed rows such as the
        // top of climb, whose kind is negative. A waypoint row has its record's index as kind. In
        // the route sea, olm, btg, pdx, olm is at position 1 but in row 2, after KSEA and TOC.
        for (size_t row = 0; row < legs.size(); ++row)
            if (legs[row].kind == record) return static_cast<int>(row);
        return -1;
    }

    // Until SetUp has added the records, -1 stands for none.
    int sea = -1, olm = -1, btg = -1, pdx = -1;
    int redraws = 0;
};

TEST_F(CFlightPlanDlgTest, TheToggleOpensAndClosesTheWindowBesideTheMap) {
    CFlightPlanDlg* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow()) << "a window of its own";
    EXPECT_EQ(window->parentWidget(), &frame()) << "the main window's, kept above it";
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), frame().windowHandle());
    EXPECT_EQ(window->windowTitle(), "Flight Plan");
    // While the window is open the plan points at the window's own table. The pointer must be
    // cleared when the window goes, as checked below, or the map would be left with the address of
    // a destroyed table.
    EXPECT_EQ(app->mapState().plan.planWindow, &window->table());
    EXPECT_EQ(frame().commands().Query(cmd::kFlightPlan).checked, true);
    QStringList headers;
    for (int c = 0; c < window->list()->columnCount(); ++c)
        headers << window->list()->headerItem()->text(c);
    // Three headers read "Total", so position alone tells distance, time and fuel apart. The cells
    // are read by casting PlanColumn to a column number, so this order has to agree with that
    // enum.
    EXPECT_EQ(headers,
              (QStringList{"Location", "ID", "Type", "Freq", "Head", "Dist", "Total", "ETE",
                           "Total", "Fuel", "Total", "Alt", "Wind Vel", "Wind Dir"}));
    EXPECT_FALSE(ButtonOf(window, "clearAll")->isEnabled()) << "an empty plan";
    EXPECT_TRUE(ButtonOf(window, "add")->isEnabled());

    route() = {sea, pdx};
    // Counting starts again here, so that redraws caused by opening the window cannot satisfy the
    // check made after closing it.
    redraws = 0;
    EXPECT_TRUE(frame().commands().Run(cmd::kFlightPlan));
    // Lets pending events run, so that a window whose deletion was posted is really gone before
    // the pointers are checked.
    QTest::qWait(0);
    EXPECT_EQ(app->planWindowCommands().window(), nullptr);
    EXPECT_EQ(app->mapState().plan.planWindow, nullptr);
    EXPECT_EQ(frame().commands().Query(cmd::kFlightPlan).checked, false);
    EXPECT_GE(redraws, 1) << "the map draws the plan without the window";
    EXPECT_EQ(route(), (std::vector<int32_t>{sea, pdx})) << "the route survives closing";
}

TEST_F(CFlightPlanDlgTest, SendToPlanAndAddPutTheirRecordAfterTheSelectedRow) {
    CFlightPlanDlg* window = OpenWindow();
    app->databaseCommands().SendToPlan(sea);
    app->databaseCommands().SendToPlan(pdx);
    // The second record lands behind the first because sending a record also selects it, and the
    // next one goes in after the selected row.
    ASSERT_EQ(route(), (std::vector<int32_t>{sea, pdx}));
    EXPECT_EQ(window->list()->topLevelItemCount(), window->table().RowCount());
    EXPECT_EQ(Cell(window, 0, PlanColumn::Id), "KSEA");
    EXPECT_EQ(Cell(window, 0, PlanColumn::Type), "Airport");
    EXPECT_EQ(Image(window, 0), 4);
    EXPECT_EQ(window->GetSelectedRow(), window->table().RowCount() - 1)
        << "the record sent last is selected";

    // Moves the selection from KPDX back to KSEA. OLM must then come between the two; with the
    // selection left alone it would have gone to the end of the route.
    ClickRow(window, 0);
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<SearchDialog*>(dialog), nullptr);
        dialog->findChild<QLineEdit*>("searchText")->setText("OLM");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    // The second dialog appears once the search is accepted. Sending to the plan leaves it open,
    // so it has to be closed with its own button before the click on Add can return.
    modals.Then([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>("databaseList");
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        dialog->findChild<QPushButton*>("sendToPlan")->click();
        dialog->findChild<QPushButton*>("close")->click();
    });
    ButtonOf(window, "add")->click();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(route(), (std::vector<int32_t>{sea, olm, pdx}));
    // OLM is at position 1 of the route, but a computed row may stand before it in the list, so
    // its row is looked up and not taken from the route.
    const int olmRow = RowOf(window, olm);
    EXPECT_EQ(window->GetSelectedRow(), olmRow);
    EXPECT_EQ(Cell(window, olmRow, PlanColumn::Location), "OLYMPIA");
    EXPECT_EQ(Image(window, olmRow), 2);
}

TEST_F(CFlightPlanDlgTest, MovingAcrossTheTopOfClimbKeepsTheWaypointSelected) {
    route() = {sea, olm, btg, pdx};
    CFlightPlanDlg* window = OpenWindow();
    ASSERT_EQ(window->table().legs[1].kind, kTopOfClimbRow) << "rows: KSEA, TOC, OLM, ...";
    EXPECT_EQ(Cell(window, 1, PlanColumn::Type), "TOC");

    ClickRow(window, 1);
    EXPECT_FALSE(ButtonOf(window, "up")->isEnabled()) << "a TOC row stays where it is";
    EXPECT_FALSE(ButtonOf(window, "delete")->isEnabled());
    ClickRow(window, 2);
    EXPECT_TRUE(ButtonOf(window, "up")->isEnabled());
    ButtonOf(window, "up")->click();
    EXPECT_EQ(route(), (std::vector<int32_t>{olm, sea, btg, pdx}));
    // One press took OLM from row 2 to row 0. The move is made in the route, where OLM changes
    // places with KSEA; the TOC row between them is computed and does not count as a step. The
    // selection follows the waypoint, not the row number.
    EXPECT_EQ(window->GetSelectedRow(), 0);
    EXPECT_EQ(Cell(window, 0, PlanColumn::Id), "OLM");
    EXPECT_FALSE(ButtonOf(window, "up")->isEnabled()) << "now the first row";

    ButtonOf(window, "down")->click();
    EXPECT_EQ(route(), (std::vector<int32_t>{sea, olm, btg, pdx}));
    EXPECT_EQ(window->GetSelectedRow(), RowOf(window, olm));
}

TEST_F(CFlightPlanDlgTest, FlyToNeedsTheLinkAndDeletingItsTargetStopsIt) {
    route() = {sea, olm, btg, pdx};
    bool connected = false;
    PlanWindowHooks& hooks = app->planWindowCommands().hooks;
    // The hook reads the local variable by reference, so the test can switch the simulator link on
    // later without setting the hook again.
    hooks.simConnected = [&] { return connected; };
    FlightPlan& plan = app->mapState().plan;
    // Does no more than note the target in the plan, which is enough for FlyToRow and the row's
    // picture to follow it without a simulator.
    hooks.flyToLine = [&](int line) {
        plan.flyTo.active = true;
        plan.flyTo.waypointIndex = line;
    };
    CFlightPlanDlg* window = OpenWindow();
    const int btgRow = RowOf(window, btg);
    ClickRow(window, btgRow);
    EXPECT_FALSE(ButtonOf(window, "flyTo")->isEnabled()) << "no simulator";
    connected = true;
    // The same row is clicked again after the link came up. The selection has not changed, yet the
    // button must now be enabled.
    ClickRow(window, btgRow);
    ASSERT_TRUE(ButtonOf(window, "flyTo")->isEnabled());
    ButtonOf(window, "flyTo")->click();
    EXPECT_EQ(plan.FlyToRow(), btgRow);
    EXPECT_EQ(Image(window, btgRow), 1) << "the row Fly-To steers to";

    // The deleted row is the Fly-To target. Steering must stop with it, since the target's place
    // in the route is no longer there, and no row stays selected, so a second press on Delete
    // cannot take the next waypoint by accident.
    ButtonOf(window, "delete")->click();
    EXPECT_EQ(route(), (std::vector<int32_t>{sea, olm, pdx}));
    EXPECT_FALSE(plan.flyTo.active);
    EXPECT_EQ(window->GetSelectedRow(), -1);
    EXPECT_FALSE(ButtonOf(window, "delete")->isEnabled());
}

TEST_F(CFlightPlanDlgTest, AWindForAllWaypointsShowsInEveryRow) {
    route() = {sea, olm, btg, pdx};
    CFlightPlanDlg* window = OpenWindow();
    bool forced = false, boxEnabled = true;
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<WindDialog*>(dialog), nullptr);
        auto* setAll = dialog->findChild<QCheckBox*>("setAll");
        // The box is read inside the handler, while the dialog exists; the values are checked
        // after the click has returned.
        forced = setAll->isChecked();
        boxEnabled = setAll->isEnabled();
        dialog->findChild<QLineEdit*>("windSpeed")->setText("20");
        dialog->findChild<QLineEdit*>("windDirection")->setText("270");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_EQ(window->GetSelectedRow(), -1);
    ButtonOf(window, "wind")->click();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_TRUE(forced) << "no row selected: every waypoint";
    EXPECT_FALSE(boxEnabled);
    for (int row = 0; row < window->list()->topLevelItemCount(); ++row) {
        // Computed rows have a negative kind and no record behind them, so the loop checks
        // waypoint rows only.
        if (window->table().legs[static_cast<size_t>(row)].kind < 0) continue;
        EXPECT_EQ(Cell(window, row, PlanColumn::WindVel), "20") << "row " << row;
        EXPECT_EQ(Cell(window, row, PlanColumn::WindDir), "270") << "row " << row;
    }
    // Winds are kept by record index, one entry for each of the four waypoints.
    EXPECT_EQ(app->mapState().plan.planWinds.size(), 4u);

    // A wind out of range keeps the dialog open with the range message.
    QString message;
    modals.Then([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("windSpeed")->setText("400");
        // Accepting is posted and not called directly, because accept() itself opens the message
        // box and would not return until it is closed. This way the handler is finished first and
        // the next one in the queue can deal with the message.
        QTimer::singleShot(0, dialog, [dialog] { qobject_cast<QDialog*>(dialog)->accept(); });
    });
    modals.Then(PressOk(&message));
    // The third handler meets the same wind dialog again, still open after the message, and
    // cancels it. The speed in the list must then still be 20 and not the refused 400.
    modals.Then([&](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    ButtonOf(window, "wind")->click();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(message, "Please enter an integer between 0 and 359.");
    EXPECT_EQ(Cell(window, 0, PlanColumn::WindVel), "20");
}

TEST_F(CFlightPlanDlgTest, AutoRouteFillsTheLastLegFromTheWindow) {
    route() = {sea, pdx};
    CFlightPlanDlg* window = OpenWindow();
    ASSERT_TRUE(ButtonOf(window, "autoRoute")->isEnabled());
    ButtonOf(window, "autoRoute")->click();
    // The route began with two entries, so more than two means that something was put in between.
    ASSERT_GT(route().size(), 2u);
    EXPECT_EQ(route().front(), sea);
    EXPECT_EQ(route().back(), pdx);
    // Visits the entries between the two airports. With four entries k takes the values 1 and 2.
    // Writing k + 1 < size() avoids subtracting from an unsigned size.
    for (size_t k = 1; k + 1 < route().size(); ++k) {
        const NavaidType type = doc().records[static_cast<size_t>(route()[k])].type;
        EXPECT_TRUE(type == NavaidType::Vor || type == NavaidType::GpsFix) << "entry " << k;
    }
    EXPECT_EQ(window->list()->topLevelItemCount(), window->table().RowCount());
    EXPECT_NE(RowOf(window, olm), -1) << "the VOR on the way is taken";
    EXPECT_TRUE(ButtonOf(window, "autoRoute")->isEnabled()) << "enabled again afterwards";
    EXPECT_EQ(frame().statusText(), "Ready");
}

TEST_F(CFlightPlanDlgTest, ChoosingAStarSplicesItInAndMarksItsRows) {
    // KPDX gets no departures and one STAR with a single fix, BTG, at the very coordinates of the
    // btg record. Choosing the STAR must therefore put that existing record into the route.
    doc().procedureDb.AddAirport(
        Airport("KPDX", {}, {Procedure("BTG1", {{"BTG", 45.815, -122.53}})}));
    route() = {sea, olm, pdx};
    CFlightPlanDlg* window = OpenWindow();
    const int last = window->table().RowCount() - 1;
    // The row selected decides what the button offers: on the last row, the arrival airport, it is
    // the STARs, as the dialog's title confirms.
    ClickRow(window, last);
    ASSERT_TRUE(ButtonOf(window, "dpStar")->isEnabled());
    QString title;
    QStringList items;
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<CSelectProcedureDlg*>(dialog), nullptr);
        title = dialog->windowTitle();
        auto* list = dialog->findChild<QListWidget*>("procedureList");
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        // An item's text has a tab before the procedure's name, so the item is found by its
        // ending. The list holds one entry more than the procedures given above.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().endsWith("\tBTG1")) list->setCurrentRow(i);
        qobject_cast<QDialog*>(dialog)->accept();
    });
    ButtonOf(window, "dpStar")->click();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(title, "Select Standard Approach Route");
    EXPECT_EQ(items.size(), 2) << items.join("|").toStdString();
    EXPECT_EQ(route(), (std::vector<int32_t>{sea, olm, btg, pdx}));
    EXPECT_EQ(window->table().starName, "BTG1");
    const int btgRow = RowOf(window, btg);
    // Rows that belong to a procedure show the picture of their type moved up by 11: the VOR goes
    // from 2 to 13 and the airport from 4 to 15, while OLM, outside the STAR, keeps 2.
    EXPECT_EQ(Image(window, btgRow), 2 + 11) << "a VOR of the STAR";
    EXPECT_EQ(Image(window, RowOf(window, pdx)), 4 + 11);
    EXPECT_EQ(Image(window, RowOf(window, olm)), 2) << "not part of it";
    EXPECT_EQ(window->GetSelectedRow(), window->table().RowCount() - 1);
}

TEST_F(CFlightPlanDlgTest, APlanSavedThroughTheFileDialogOpensAgainWithItsWinds) {
    route() = {sea, olm, pdx};
    // Set before the window opens, so that the legs copied below are already computed with this
    // wind.
    app->mapState().plan.planWinds[olm] = WindEntry{25, 300};
    CFlightPlanDlg* window = OpenWindow();
    // A copy and not a reference, because the window's table is cleared and filled again before
    // the comparison at the end.
    const std::vector<PlanLeg> computed = window->table().legs;
    const QString folder = QString::fromStdString(scenery.path());
    QStringList filters;
    QString proposed;
    modals.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        proposed = dialog->selectedFiles().value(0);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->setDirectory(folder);
        // The name is given without an extension, and the file must still be found as trip.pln.
        dialog->selectFile("trip");
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
    });
    window->Save();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(filters, (QStringList{"Plan Files (*.pln)", "All Files (*)"}));
    EXPECT_TRUE(proposed.endsWith("/KSEA-KPDX.pln")) << proposed.toStdString();
    const std::string saved = scenery.File("trip.pln");
    ASSERT_TRUE(std::filesystem::exists(saved)) << "the default extension is added";
    // The settings file is read afresh from disk, which shows that the folder was written out and
    // not just remembered by the running program.
    const ProfileFile ini(home.File(kSettingsFileName));
    EXPECT_EQ(ini.GetString(kPlanSection, kLastPlanDirectoryKey, ""), scenery.path());

    ButtonOf(window, "clearAll")->click();
    EXPECT_TRUE(route().empty());
    EXPECT_TRUE(app->mapState().plan.planWinds.empty()) << "Clear all removes the winds";
    QString openedIn;
    modals.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The folder is noted before ChooseFile moves the dialog elsewhere; afterwards it would
        // say nothing about where the dialog opened.
        openedIn = dialog->directory().absolutePath();
        ChooseFile(folder, QString::fromStdString(saved))(modal);
    });
    window->Open();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(openedIn, folder) << "the remembered folder";
    EXPECT_EQ(route(), (std::vector<int32_t>{sea, olm, pdx}));
    EXPECT_EQ(window->list()->topLevelItemCount(), window->table().RowCount());
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
    // The file's winds come back, and with them the same legs, TOC and BOD.
    EXPECT_EQ(app->mapState().plan.planWinds, (PlanWinds{{olm, WindEntry{25, 300}}}));
    // Has to be an ASSERT, as the loop below uses the same row number in both tables.
    ASSERT_EQ(window->table().legs.size(), computed.size());
    for (size_t row = 0; row < computed.size(); ++row) {
        const PlanLeg& is = window->table().legs[row];
        EXPECT_EQ(is.kind, computed[row].kind) << row;
        EXPECT_EQ(is.groundSpeed, computed[row].groundSpeed) << row;
        EXPECT_EQ(is.totalTime, computed[row].totalTime) << row;
        if (is.kind == olm) {
            EXPECT_EQ(Cell(window, static_cast<int>(row), PlanColumn::WindVel), "25");
        }
    }
}

TEST_F(CFlightPlanDlgTest, EnterClosesTheWindowAndEscapeOpensAircraftData) {
    CFlightPlanDlg* window = OpenWindow();
    Activate(window);
    QString title, craft;
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<AircraftDataDialog*>(dialog), nullptr);
        title = dialog->windowTitle();
        craft = dialog->findChild<QLineEdit*>("craft")->text();
        dialog->findChild<QLineEdit*>("cruiseAltitude")->setText("12000");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    QTest::keyClick(ButtonOf(window, "add"), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modals.allHandled(); }, 2000));
    // Gives a close that Escape might have set off the time to take effect, so that the check for
    // the open window below means something.
    QTest::qWait(20);
    EXPECT_EQ(title, "Aircraft Data");
    EXPECT_EQ(craft, "Cessna 182");
    ASSERT_EQ(app->planWindowCommands().window(), window) << "Escape leaves the window open";
    EXPECT_EQ(window->table().profile.cruiseAltitude, 12000);

    // The offscreen platform gives the activation back to no window.
    Activate(window);
    QTest::keyClick(window->list(), Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return app->planWindowCommands().window() == nullptr; }, 2000));
    EXPECT_EQ(app->mapState().plan.planWindow, nullptr);
}

} // namespace
} // namespace kiv::test

namespace kiv::test {
namespace {

// File > Print of the window goes to the program's printer (the one Print
// Setup sets up): here a PDF file, read back.
TEST_F(CFlightPlanDlgTest, FilePrintPrintsThePlanOnTheProgramsPrinter) {
    route() = {sea, olm, pdx};
    CFlightPlanDlg* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    QPrinter& printer = app->printCommands().printer();
    // A PDF file needs no real printer, and its text can be read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = home.File("plan.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    QAction* print = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Print") print = action;
    ASSERT_NE(print, nullptr);
    window->findChild<QMenu*>()->popup(QPoint(0, 0)); // brings the items up to date
    ASSERT_TRUE(print->isEnabled());
    modals.Then([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    print->trigger();
    EXPECT_TRUE(modals.allHandled());
    // Needs the pdftotext tool on the machine. The final dash sends the text to standard output,
    // where the run picks it up.
    const CommandRun text = RunCommand("pdftotext -layout '" + pdf + "' -");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("OLM"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("KPDX"), std::string::npos) << text.out;
}

} // namespace
} // namespace kiv::test

namespace kiv::test {
namespace {

// File > Exit and the main window's close box end the program with the plan
// window open: it closes with the main window, and the program's event loop
// ends, nothing asked.
TEST_F(CFlightPlanDlgTest, ClosingTheMainWindowClosesThePlanWindowAndEndsTheProgram) {
    struct Case {
        const char* how;
        std::function<void(CMainFrame&)> close;
    };
    for (const auto& [how, close] :
         {Case{"File > Exit", [](CMainFrame& frame) { frame.commands().Run(cmd::kAppExit); }},
          Case{"the close box", [](CMainFrame& frame) { frame.close(); }}}) {
        // The first round leaves the main window closed, so the second needs a new program,
        // started and drawn like the one in SetUp.
        if (app->frame().isHidden()) {
            app = std::make_unique<CKivApp>();
            ASSERT_TRUE(Start());
            WaitForFirstDrawing();
        }
        route() = {sea, pdx};
        // A QPointer turns null when its window is destroyed, so the check after the loop never
        // touches a dead address.
        const QPointer<CFlightPlanDlg> window = OpenWindow();
        ASSERT_NE(window, nullptr) << how;
        // The program's own loop, as main() runs it; it must end by itself.
        QTimer::singleShot(0, &frame(), [&frame = frame(), &close] { close(frame); });
        bool timedOut = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            QApplication::exit(1);
        });
        // Without this guard a program that failed to quit would hang the test. After three
        // seconds it ends the loop with code 1, where a normal end gives 0.
        guard.start(3000);
        const int loopExit = QApplication::exec();
        EXPECT_FALSE(timedOut) << how << ": the program kept running";
        EXPECT_EQ(loopExit, 0) << how;
        QTest::qWait(0);
        EXPECT_FALSE(frame().isVisible()) << how;
        EXPECT_EQ(window, nullptr) << how << ": the plan window is gone";
        EXPECT_EQ(app->planWindowCommands().window(), nullptr) << how;
        EXPECT_EQ(app->mapState().plan.planWindow, nullptr) << how;
        EXPECT_TRUE(modals.messages.isEmpty()) << how << ": nothing is asked";
        EXPECT_TRUE(modals.unexpected.isEmpty()) << how;
    }
}

TEST_F(CFlightPlanDlgTest, TheWindowOpensOnTheScreenAndClearOfTheMenuAndToolbar) {
    CFlightPlanDlg* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    const QRect available = frame().screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << "placed in " << window->frameGeometry().x() << "," << window->frameGeometry().y();
    // The offscreen screen is smaller than the main window: there is no room
    // beside it, so the plan window goes below the main window's bars.
    const auto global = [](const QWidget* widget) {
        // Bars are children with positions relative to their parent, while the plan window's frame
        // is in screen coordinates. Both must be in screen coordinates before they can be
        // compared.
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    EXPECT_FALSE(window->frameGeometry().intersects(global(frame().menuBar())));
    EXPECT_FALSE(window->frameGeometry().intersects(global(frame().toolbar())));
}

TEST_F(CFlightPlanDlgTest, ThePlanButtonBringsTheWindowBackAndClosesItOnlyWhenInFront) {
    CFlightPlanDlg* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    PlanWindowCommands& commands = app->planWindowCommands();
    struct Case {
        const char* what;
        std::function<void()> hide;
    };
    const QRect available = frame().screen()->availableGeometry();
    // Three ways for an open window to be out of sight. In each the command must bring back the
    // same window and not close it, and the window must be in front again before the next round
    // hides it another way.
    for (const auto& [what, hide] : {
             Case{"hidden", [&] { window->hide(); }},
             Case{"minimised", [&] { window->showMinimized(); }},
             Case{"off the screen", [&] { window->move(available.right() + 500, 0); }},
         }) {
        hide();
        EXPECT_FALSE(commands.InFront()) << what;
        EXPECT_TRUE(frame().commands().Run(cmd::kFlightPlan)) << what;
        ASSERT_EQ(commands.window(), window) << what << ": the same window, not closed";
        EXPECT_TRUE(window->isVisible()) << what;
        EXPECT_FALSE(window->isMinimized()) << what;
        EXPECT_TRUE(available.intersects(window->frameGeometry())) << what;
        EXPECT_TRUE(commands.InFront()) << what;
        EXPECT_EQ(frame().commands().Query(cmd::kFlightPlan).checked, true) << what;
    }
    EXPECT_TRUE(frame().commands().Run(cmd::kFlightPlan));
    QTest::qWait(0);
    EXPECT_EQ(commands.window(), nullptr) << "in front, the button closes it";
}

TEST_F(CFlightPlanDlgTest, TheTitleNamesThePlanFileUntilFileNew) {
    route() = {sea, olm, pdx};
    CFlightPlanDlg* window = OpenWindow();
    EXPECT_EQ(window->windowTitle(), "Flight Plan");
    const std::string saved = scenery.File("trip.pln");
    const PlanFormat* own = FindPlanFormat("kiv");
    ASSERT_NE(own, nullptr);
    // The exporter is called directly and not through Save, so this step only makes the file; the
    // name in the title has to come from opening it.
    ASSERT_TRUE(own->exporter(doc(), window->table(), saved));

    modals.Then(ChooseFile(QString::fromStdString(scenery.path()), QString::fromStdString(saved)));
    window->Open();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(window->windowTitle(), "Flight Plan - trip.pln");
    ButtonOf(window, "clearAll")->click();
    EXPECT_EQ(window->windowTitle(), "Flight Plan - trip.pln") << "still the plan of that file";

    route() = {sea, pdx};
    // The route was filled from outside the window, so the list is brought up to date before New
    // is asked to empty it.
    window->RefreshPlanList();
    MenuItem(window, "New")->trigger();
    EXPECT_TRUE(route().empty());
    EXPECT_EQ(window->windowTitle(), "Flight Plan");
    EXPECT_TRUE(window->table().planFileName.empty()) << "Save proposes no old file";
}

TEST_F(CFlightPlanDlgTest, LoadingASceneryListClosesTheWindowButAnOldPlansListDoesNot) {
    const std::string bgl = Bgl("list.bgl", ClassicFixture());
    home.Write("Kiv.lst", bgl + "\n");
    route() = {sea, olm, pdx};
    QPointer<CFlightPlanDlg> window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // Loading the list replaces the database. Record indices from the old one would point at other
    // records or none, so both the route and the window have to go.
    EXPECT_TRUE(frame().commands().Run(cmd::kLoadKivList));
    QTest::qWait(0);
    EXPECT_EQ(window, nullptr) << "its records are gone with the old database";
    EXPECT_EQ(app->planWindowCommands().window(), nullptr);
    EXPECT_EQ(app->mapState().plan.planWindow, nullptr);
    EXPECT_EQ(frame().commands().Query(cmd::kFlightPlan).checked, false);
    EXPECT_TRUE(route().empty());
    // Makes sure that records 0 and 1, which the old plan below refers to, exist in the loaded
    // database.
    ASSERT_GT(doc().records.size(), 2u);

    // An old 1.x plan brings its scenery list along; the window that imports
    // it stays and shows the imported route.
    window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // The 0 and 1 on the second line are record indices and come back as the route {0, 1}. The
    // scenery file after them is the one already loaded above, so the indices mean the same
    // records.
    scenery.Write("old.pln", "2\r\n0 1\r\n" + bgl + "\r\n");
    const std::string old = scenery.File("old.pln");
    modals.Then(ChooseFile(QString::fromStdString(scenery.path()), QString::fromStdString(old)));
    const PlanFormat* kivOne = FindPlanFormat("kiv1");
    ASSERT_NE(kivOne, nullptr);
    window->Import(*kivOne);
    ASSERT_TRUE(modals.allHandled());
    QTest::qWait(0);
    ASSERT_EQ(app->planWindowCommands().window(), window);
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
    EXPECT_EQ(route(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(window->list()->topLevelItemCount(), window->table().RowCount());
    EXPECT_EQ(app->mapState().plan.planWindow, &window->table());
}

// Ctrl+P in the plan window prints the plan (not the map), and the print
// dialog and the preview are the plan window's, so they come up over it.
TEST_F(CFlightPlanDlgTest, CtrlPPrintsThePlanAndThePreviewShowsItOverThePlanWindow) {
    route() = {sea, olm, pdx};
    CFlightPlanDlg* window = OpenWindow();
    QPrinter& printer = app->printCommands().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = home.File("plan.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    Activate(window);
    QWidget* owner = nullptr;
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr)
            << dialog->metaObject()->className();
        // The owner is noted while the dialog is open, as the dialog may be gone once printing has
        // finished.
        owner = dialog->parentWidget();
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::keyClick(window->list(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modals.allHandled(); }, 2000));
    EXPECT_EQ(owner, window);
    const CommandRun text = RunCommand("pdftotext -layout '" + pdf + "' -");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("OLYMPIA"), std::string::npos) << "the plan: " << text.out;

    // Cleared so that the check on the preview's owner cannot pass on the value left by the print
    // dialog.
    owner = nullptr;
    int pages = 0;
    modals.Then([&](QWidget* dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        ASSERT_NE(preview, nullptr) << dialog->metaObject()->className();
        owner = dialog->parentWidget();
        pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        // Closes the preview without printing; until then trigger() below does not return.
        preview->reject();
    });
    QAction* previewItem = MenuItem(window, "Print Pre&view");
    ASSERT_NE(previewItem, nullptr);
    ASSERT_TRUE(previewItem->isEnabled());
    previewItem->trigger();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(owner, window);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join("|").toStdString();

    // With one waypoint there is nothing to print: neither item nor Ctrl+P works.
    route() = {sea};
    // The menu items take their state from the window's plan, so the window has to learn of the
    // shorter route first.
    window->RefreshPlanList();
    EXPECT_FALSE(MenuItem(window, "&Print")->isEnabled());
    EXPECT_FALSE(previewItem->isEnabled());
}

// The headers stay as they are; their tips say what each column holds and
// in which unit.
TEST_F(CFlightPlanDlgTest, TheColumnHeadersTipsGiveTheUnits) {
    CFlightPlanDlg* window = OpenWindow();
    struct Case {
        PlanColumn column;
        const char* unit;
    };
    const auto tip = [window](PlanColumn column) {
        return window->list()->headerItem()->toolTip(static_cast<int>(column));
    };
    // Freq is listed twice because its tip must name both units.
    for (const auto& [column, unit] : {
             Case{PlanColumn::Freq, "MHz"},
             Case{PlanColumn::Freq, "kHz"},
             Case{PlanColumn::Head, "degrees magnetic"},
             Case{PlanColumn::Dist, "nautical miles"},
             Case{PlanColumn::TotalDist, "nautical miles"},
             Case{PlanColumn::Ete, "minutes"},
             Case{PlanColumn::TotalTime, "minutes"},
             Case{PlanColumn::Fuel, "Cessna 182"},
             Case{PlanColumn::TotalFuel, "Cessna 182"},
             Case{PlanColumn::Alt, "feet"},
             Case{PlanColumn::WindVel, "knots"},
             Case{PlanColumn::WindDir, "degrees true"},
         }) {
        EXPECT_TRUE(tip(column).contains(unit))
            << PlanColumnHeader(column) << ": " << tip(column).toStdString();
    }
    for (int c = 0; c < kPlanColumnCount; ++c)
        EXPECT_FALSE(tip(static_cast<PlanColumn>(c)).isEmpty()) << c;
    EXPECT_NE(tip(PlanColumn::TotalDist), tip(PlanColumn::Dist)) << "the leg or the whole way";

    // The fuel unit is the profile's: another profile, another name in the tip.
    modals.Then([&](QWidget* dialog) {
        // Changes just the aircraft's name. The tip must then follow the profile, while the header
        // text stays "Fuel".
        dialog->findChild<QLineEdit*>("craft")->setText("Boeing 737");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    window->Aircraft();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_TRUE(tip(PlanColumn::Fuel).contains("Boeing 737"))
        << tip(PlanColumn::Fuel).toStdString();
    EXPECT_EQ(window->list()->headerItem()->text(static_cast<int>(PlanColumn::Fuel)), "Fuel");
}

} // namespace
} // namespace kiv::test
