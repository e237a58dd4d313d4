/*
 * Shows the flight plan as a table and turns button, menu, mouse and key input into calls that
 * edit it. The plan itself lives in table_ and state_.plan; the list is a view that ShowRows
 * refills from them, reached through the table_.showRows hook. Commands take the row from
 * GetSelectedRow, pass it to a planning function and have the map redrawn, many of them through
 * PlanChanged. While the window is open, state_.plan.planWindow points at table_, so closing or
 * destroying the window has to withdraw that pointer.
 */
#include "app/planwindow/FlightPlanDlg.h"

#include "app/database/DatabaseCommands.h"
#include "app/mapview/MapState.h"
#include "app/planwindow/AircraftDataDialog.h"
#include "app/planwindow/AutoRouteOptionsDialog.h"
#include "app/planwindow/CreateProcedureDlg.h"
#include "app/planwindow/PlanFileDialog.h"
#include "app/planwindow/PlanPrinting.h"
#include "app/planwindow/SelectProcedureDlg.h"
#include "app/planwindow/WindDialog.h"
#include "app/widgets/CoreText.h"
#include "database/KivDoc.h"
#include "plan/AircraftSettings.h"
#include "plan/AutoRoute.h"
#include "plan/PlanCellText.h"
#include "plan/PlanEditing.h"
#include "plan/PlanProcedures.h"
#include "plan/WindDialogRules.h"
#include "plan/formats/PlanFormats.h"
#include "plan/formats/PlanOutput.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

namespace kiv {

namespace {

// The texts whose widths the columns start with (the Type column 50 pixels).
constexpr std::array<const char*, kPlanColumnCount> kInitialWidthTexts = {"XXXX_XXXX_XXXX_XXXX_",
                                                                          "XXXXXXX",
                                                                          "",
                                                                          "XXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX",
                                                                          "XXXXXXXX"};
// Used for the column whose entry in kInitialWidthTexts is empty, the third one.
constexpr int kTypeColumnWidth = 50;
// Room besides the widest text: the image in the first column, a margin in the others.
constexpr int kFirstColumnMargin = 25;
constexpr int kColumnMargin = 13;
// Only this many leading characters of a cell count towards its column's width, so one very long
// text cannot stretch the column without limit: a cell of 250 characters is measured as its first
// 100.
constexpr int kMeasuredCharacters = 100;
constexpr int kRowImageSize = 12;

// The icons are loaded at the first call and shared from then on. The number is padded to two
// digits, so image 3 comes from row-03.svg.
const QIcon& RowIcon(int image) {
    static const std::array<QIcon, kPlanRowImageCount> icons = [] {
        std::array<QIcon, kPlanRowImageCount> loaded;
        for (int i = 0; i < kPlanRowImageCount; ++i)
            loaded[static_cast<size_t>(i)] =
                QIcon(QString(":/icons/plan/row-%1.svg").arg(i, 2, 10, QChar('0')));
        return loaded;
    }();
    // An image number out of range gets the nearest icon: -1 gives the first and
    // kPlanRowImageCount the last.
    return icons[static_cast<size_t>(std::clamp(image, 0, kPlanRowImageCount - 1))];
}

} // namespace

CFlightPlanDlg::CFlightPlanDlg(CKivDoc& doc, MapState& state, DatabaseCommands& database,
                               AutoRouteOptions& autoRoute, const PlanWindowHooks& hooks,
                               QWidget* owner)
    // A modeless dialog of the main window: window managers keep it above its
    // owner. (A tool window would be kept above as well, but Qt hands the
    // owner's shortcuts to an active tool window, where the map's Ctrl+P and
    // the plan's would clash.) No minimise button: window managers minimise
    // an owned window with its owner, or leave nothing to bring it back by.
    : QWidget(owner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      doc_(doc), state_(state), database_(database), autoRoute_(autoRoute), hooks_(hooks),
      table_(LoadProfileFromSettings(ProfileFile(SettingsPath()))) {
    setObjectName("flightPlan");
    setWindowIcon(QIcon(":/icons/flight-plan.svg"));

    BuildList();
    BuildMenus();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    // UpdatePlanButtons uses all nine buttons and both print actions without a null check, so they
    // have to exist before the first refresh at the end of the constructor.
    up_ = Button("&Up", "up", &CFlightPlanDlg::Up);
    down_ = Button("&Down", "down", &CFlightPlanDlg::Down);
    delete_ = Button("De&lete", "delete", &CFlightPlanDlg::Delete);
    clearAll_ = Button("C&lear all", "clearAll", &CFlightPlanDlg::ClearAll);
    add_ = Button("&Add", "add", &CFlightPlanDlg::Add);
    autoRouteButton_ = Button("Auto &route", "autoRoute", &CFlightPlanDlg::AutoRoute);
    wind_ = Button("&Wind", "wind", &CFlightPlanDlg::Wind);
    flyTo_ = Button("&Fly To", "flyTo", &CFlightPlanDlg::FlyTo);
    dpStar_ = Button("DP/&STAR", "dpStar", &CFlightPlanDlg::DpStar);
    for (QPushButton* button :
         {up_, down_, delete_, clearAll_, add_, autoRouteButton_, wind_, flyTo_, dpStar_})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // This is a plain QWidget with no menu bar area of its own, so the layout has to place the bar
    // at the top.
    layout->setMenuBar(menuBar_);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    // Enter closes the window whichever control has the focus; Escape,
    // which would close a dialog, opens Aircraft Data instead.
    auto* enter = new QAction(this);
    // Return is the key of the main block and Enter that of the keypad; Qt tells them apart, so
    // both are listed.
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WindowShortcut);
    connect(enter, &QAction::triggered, this, &QWidget::close);
    addAction(enter);
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    connect(escape, &QAction::triggered, this, &CFlightPlanDlg::Aircraft);
    addAction(escape);

    // The hook is set before the first refresh, so the table already has a way to fill the list.
    // It captures `this`, which is why the destructor clears it.
    table_.showRows = [this] { ShowRows(); };
    state_.plan.planWindow = &table_;
    ShowPlanNames();
    RefreshPlanList();
    // Comes after the refresh because sizeHint adds up the current column widths.
    resize(sizeHint());
}

// Covers a window destroyed without having been closed. The comparison leaves planWindow alone if
// it points at another table by now.
CFlightPlanDlg::~CFlightPlanDlg() {
    table_.showRows = nullptr;
    if (state_.plan.planWindow == &table_) state_.plan.planWindow = nullptr;
}

// The constructor calls this while initialising table_, so doc_ has to be declared ahead of table_
// in the class.
std::string CFlightPlanDlg::SettingsPath() const {
    return JoinPath(doc_.programDirectory(), kSettingsFileName);
}

void CFlightPlanDlg::BuildList() {
    list_ = new QTreeWidget(this);
    list_->setObjectName("planList");
    list_->setColumnCount(kPlanColumnCount);
    QStringList headers;
    for (int c = 0; c < kPlanColumnCount; ++c)
        headers << PlanColumnHeader(static_cast<PlanColumn>(c));
    list_->setHeaderLabels(headers);
    list_->setRootIsDecorated(false);
    list_->setIndentation(0);
    list_->setUniformRowHeights(true);
    // GetSelectedRow returns the first selected row it finds, which is enough because no more than
    // one can be selected.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row n of the list stands for table_.legs[n], so the list must not reorder its rows.
    list_->setSortingEnabled(false);
    list_->setAllColumnsShowFocus(true);
    list_->setIconSize(QSize(kRowImageSize, kRowImageSize));
    list_->header()->setSectionsClickable(false);
    list_->header()->setSectionsMovable(false);
    // A stretched last column would not keep the width set for it, and sizeHint relies on the sum
    // of the widths.
    list_->header()->setStretchLastSection(false);
    // The selection stays as visible while the focus is on a button.
    QPalette palette = list_->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list_->setPalette(palette);
    const QFontMetrics metrics = list_->fontMetrics();
    for (int c = 0; c < kPlanColumnCount; ++c) {
        const char* text = kInitialWidthTexts[static_cast<size_t>(c)];
        list_->setColumnWidth(c,
                              *text != '\0' ? metrics.horizontalAdvance(text) : kTypeColumnWidth);
        // The sum is the least column width that sizeHint will use, so an empty or short plan does
        // not open a narrow window.
        initialColumnsWidth_ += list_->columnWidth(c);
    }
    // A scrolling view receives its mouse events on the viewport, so the filter has to sit there
    // and not on list_.
    list_->viewport()->installEventFilter(this);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Changes made while ShowRows refills the list are not the user's. Otherwise a new
        // selection is stored, while losing the selection leaves the stored row as it was; the
        // buttons follow in both cases.
        if (showingRows_) return;
        const int s = GetSelectedRow();
        if (s != -1) table_.selectedRow = s;
        UpdatePlanButtons();
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CFlightPlanDlg::ListDoubleClicked);
}

void CFlightPlanDlg::BuildMenus() {
    menuBar_ = new QMenuBar(this);
    QMenu* file = menuBar_->addMenu("&File");
    connect(file->addAction("New"), &QAction::triggered, this, &CFlightPlanDlg::New);
    connect(file->addAction("&Open..."), &QAction::triggered, this, &CFlightPlanDlg::Open);
    connect(file->addAction("&Save..."), &QAction::triggered, this, &CFlightPlanDlg::Save);
    file->addSeparator();
    QMenu* imports = file->addMenu("Import");
    QMenu* exports = file->addMenu("Export");
    // The lambdas hold a reference to the format, not a copy, so the entries must live as long as
    // this window. A format gets a menu item only if it has both a text and a function for that
    // direction.
    for (const PlanFormat& format : PlanFormats()) {
        if (format.importText != nullptr && format.importer != nullptr)
            connect(imports->addAction(format.importText), &QAction::triggered, this,
                    [this, &format] { Import(format); });
        if (format.exportText != nullptr && format.exporter != nullptr)
            connect(exports->addAction(format.exportText), &QAction::triggered, this,
                    [this, &format] { Export(format); });
    }
    file->addSeparator();
    print_ = file->addAction("&Print");
    print_->setShortcut(QKeySequence::Print);
    connect(print_, &QAction::triggered, this, &CFlightPlanDlg::Print);
    printPreview_ = file->addAction("Print Pre&view");
    connect(printPreview_, &QAction::triggered, this, &CFlightPlanDlg::PrintPreview);
    connect(file, &QMenu::aboutToShow, this, &CFlightPlanDlg::UpdatePlanButtons);
    connect(menuBar_->addAction("&Aircraft..."), &QAction::triggered, this,
            &CFlightPlanDlg::Aircraft);
    connect(menuBar_->addAction("&Options..."), &QAction::triggered, this,
            &CFlightPlanDlg::Options);
}

QPushButton* CFlightPlanDlg::Button(const char* text, const char* name,
                                    void (CFlightPlanDlg::*command)()) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // An auto-default button takes Enter as a click, while in this window Enter is meant to close
    // it.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, command);
    return button;
}

// Takes the larger of the current and the initial column widths, then adds the frame and margins.
// With columns of 700 now and 820 at the start, a frame of 1 and margins of 4, that is 820 + 2 + 4
// + 4 = 830. The plain layout hint wins if the menu and buttons need more.
QSize CFlightPlanDlg::sizeHint() const {
    int shown = 0;
    for (int c = 0; c < kPlanColumnCount; ++c) shown += list_->columnWidth(c);
    const int columns = std::max(shown, initialColumnsWidth_);
    const QMargins margins = layout()->contentsMargins();
    const int width = columns + 2 * list_->frameWidth() + margins.left() + margins.right();
    return {std::max(width, QWidget::sizeHint().width()), 360};
}

void CFlightPlanDlg::RefreshPlanList() {
    table_.RefreshPlanList(doc_, state_.plan);
}

void CFlightPlanDlg::ShowRows() {
    // The flag and the blocker both keep the selection handler from running on a half-filled list.
    // The blocker silences only list_ itself; its model's signals still reach the view, so the
    // rows appear as usual.
    showingRows_ = true;
    const QSignalBlocker blocker(list_);
    list_->clear();
    const int flyToRow = state_.plan.FlyToRow();
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < table_.RowCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < kPlanColumnCount; ++c)
            item->setText(c, FromCoreText(PlanCellText(doc_, table_, row, PlanColumn(c))));
        const int image = PlanRowImage(doc_, table_, row, flyToRow);
        item->setIcon(0, RowIcon(image));
        item->setData(0, Qt::UserRole, image);
        items << item;
    }
    // The list takes ownership of the items here; inserting them together avoids an update of the
    // view for each row.
    list_->addTopLevelItems(items);

    const QFontMetrics metrics = list_->fontMetrics();
    const QFontMetrics headerMetrics = list_->header()->fontMetrics();
    for (int c = 0; c < kPlanColumnCount; ++c) {
        // Starting from the header text keeps the title readable over narrow cells. With a header
        // of 40 pixels and cells of 31 and 58, the column becomes 58 + 13 = 71 wide, or 58 + 25 =
        // 83 if it is the first.
        int widest = headerMetrics.horizontalAdvance(list_->headerItem()->text(c));
        for (const QTreeWidgetItem* item : items)
            widest = std::max(widest,
                              metrics.horizontalAdvance(item->text(c).left(kMeasuredCharacters)));
        list_->setColumnWidth(c, widest + (c == 0 ? kFirstColumnMargin : kColumnMargin));
    }
    // clear() dropped the selection, so it is restored from the table. If the plan has shrunk
    // below the stored row, nothing is selected.
    if (table_.selectedRow >= 0 && table_.selectedRow < table_.RowCount())
        SelectRow(table_.selectedRow);
    showingRows_ = false;
    // Reads the selection from the list, so it must follow SelectRow.
    UpdatePlanButtons();
    ShowPlanNames();
}

// The title shows the file name without its directory: trips/north.txt gives "Flight Plan -
// north.txt", and an empty name just "Flight Plan". The tool tips depend on the aircraft profile,
// so they are set again at each refill and not just once.
void CFlightPlanDlg::ShowPlanNames() {
    const QString file = QFileInfo(FromCoreText(table_.planFileName)).fileName();
    setWindowTitle(file.isEmpty() ? QStringLiteral("Flight Plan")
                                  : QStringLiteral("Flight Plan - %1").arg(file));
    QTreeWidgetItem* headers = list_->headerItem();
    for (int c = 0; c < kPlanColumnCount; ++c)
        headers->setToolTip(
            c, FromCoreText(PlanColumnToolTip(static_cast<PlanColumn>(c), table_.profile)));
}

// A row outside the list has no item and is ignored. Both callers block the list's signals around
// this, so the selection handler does not run and table_.selectedRow is theirs to keep right.
void CFlightPlanDlg::SelectRow(int row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (item == nullptr) return;
    list_->setCurrentItem(item);
    item->setSelected(true);
    list_->scrollToItem(item);
}

// Looks for a selected item and not the current one, because an item can stay current after its
// selection is cleared. Returns -1 if no row is selected.
int CFlightPlanDlg::GetSelectedRow() const {
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->isSelected()) return row;
    return -1;
}

void CFlightPlanDlg::UpdatePlanButtons() {
    // Both hooks must be set before the link counts, and testing simConnected first keeps an empty
    // function from being called.
    const bool linked = hooks_.simConnected && hooks_.flyToLine && hooks_.simConnected();
    // The kiv:: prefix is needed because this method hides the free function of the same name. The
    // result is kept in buttons_, which Move, AutoRoute and FlyTo check before they act.
    buttons_ = kiv::UpdatePlanButtons(doc_, state_.plan, table_, GetSelectedRow(), linked);
    flyTo_->setEnabled(buttons_.flyTo);
    clearAll_->setEnabled(buttons_.clearAll);
    delete_->setEnabled(buttons_.deleteRow);
    up_->setEnabled(buttons_.up);
    down_->setEnabled(buttons_.down);
    autoRouteButton_->setEnabled(buttons_.autoRoute);
    wind_->setEnabled(buttons_.wind);
    dpStar_->setEnabled(buttons_.dpStar);
    // Ctrl+P works while the item is enabled, so it follows the route too.
    const bool printable = state_.plan.planRoute.size() > 1 && hooks_.printer != nullptr;
    print_->setEnabled(printable);
    printPreview_->setEnabled(printable);
}

bool CFlightPlanDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        // A click below the rows selects the first row, as the list always
        // keeps one selected once the user has clicked it.
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (list_->itemAt(mouse->position().toPoint()) == nullptr) {
                // With the selection cleared, ListClicked falls back to row 0. Returning true
                // keeps the press from the list, which would otherwise handle it after the row has
                // been chosen.
                list_->clearSelection();
                ListClicked();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A press on a row goes on to the list, which selects it; by the release that
            // selection can be read.
            ListClicked();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CFlightPlanDlg::ListClicked() {
    int s = GetSelectedRow();
    if (s == -1 && table_.RowCount() > 0) s = 0;
    if (s == -1) return;
    table_.selectedRow = s;
    {
        // The row is already stored, so the handler has nothing to add. The block ends before the
        // buttons are updated, which then happens once.
        const QSignalBlocker blocker(list_);
        SelectRow(s);
    }
    UpdatePlanButtons();
}

void CFlightPlanDlg::ListDoubleClicked() {
    ListClicked();
    const int s = GetSelectedRow();
    // The test for a negative row has to come first, as -1 cast to size_t would be a huge index.
    // Pseudo rows have no details to show.
    if (s < 0 || IsPseudoRow(table_.legs[static_cast<size_t>(s)])) return;
    database_.ShowDetails(table_.legs[static_cast<size_t>(s)].kind, this);
}

void CFlightPlanDlg::PlanChanged() {
    RefreshPlanList();
    state_.Redraw();
}

// The buttons are brought up to date first, as the simulator link may have changed since they were
// last set. A negative result from MovePlanRow means the map is not redrawn.
void CFlightPlanDlg::Move(bool up) {
    UpdatePlanButtons();
    if (!(up ? buttons_.up : buttons_.down)) return;
    if (MovePlanRow(doc_, state_.plan, table_, GetSelectedRow(), up, hooks_.flyToLine) >= 0)
        state_.Redraw();
}

void CFlightPlanDlg::Up() {
    Move(true);
}

void CFlightPlanDlg::Down() {
    Move(false);
}

void CFlightPlanDlg::Delete() {
    if (DeletePlanRow(doc_, state_.plan, table_, GetSelectedRow())) state_.Redraw();
}

void CFlightPlanDlg::ClearAll() {
    ClearPlan(doc_, state_.plan, table_);
    state_.Redraw();
}

void CFlightPlanDlg::New() {
    // A later Save proposes no old file for the new plan, and the title names none.
    table_.planFileName.clear();
    ForgetAlternateAirport(table_);
    // Runs last, so a refill of the list during it already takes the title from the cleared name.
    ClearAll();
}

void CFlightPlanDlg::Add() {
    // Whatever the Database dialog sends goes in after the selected row and
    // has the map drawn afresh.
    database_.Search();
}

void CFlightPlanDlg::AutoRoute() {
    UpdatePlanButtons();
    if (!buttons_.autoRoute) return;
    autoRouteButton_->setEnabled(false);
    const AutoRouteOutcome outcome = kiv::AutoRoute(doc_, state_.plan, table_, autoRoute_);
    if (outcome == AutoRouteOutcome::NothingToRoute) {
        // Enables the button again if the plan still allows it; the list and the map are left
        // alone.
        UpdatePlanButtons();
        return;
    }
    PlanChanged();
}

void CFlightPlanDlg::Wind() {
    if (state_.plan.planRoute.empty()) return;
    // One kind per row, in row order, so `s` indexes this list as it does the table. It may be -1
    // when no row is selected, and is passed on as such.
    std::vector<int32_t> kinds;
    for (const PlanLeg& leg : table_.legs) kinds.push_back(leg.kind);
    const int s = GetSelectedRow();
    WindDialog dialog(StartWindDialog(kinds, s, state_.plan.planWinds), this);
    if (dialog.exec() != QDialog::Accepted) return;
    ApplyWindDialog(kinds, s, dialog.setAll(), dialog.wind(), state_.plan.planWinds);
    // Reset before the refresh, so the warning counts as not yet shown for the new winds.
    table_.windWarningShown = false;
    PlanChanged();
}

void CFlightPlanDlg::FlyTo() {
    UpdatePlanButtons();
    const int s = GetSelectedRow();
    if (!buttons_.flyTo || s < 0) return;
    // The hook counts from one: the first row, 0, is passed as 1.
    hooks_.flyToLine(s + 1);
    PlanChanged();
}

// The selected row decides between splicing in a stored procedure and saving the plan as one.
// Cancelling, an empty list of choices and Nothing all return early, so only a completed action
// reaches PlanChanged.
void CFlightPlanDlg::DpStar() {
    const ProcedureAction action = ChooseProcedureAction(doc_, table_, GetSelectedRow());
    switch (action) {
    case ProcedureAction::SelectDp:
    case ProcedureAction::SelectStar: {
        const bool isStar = action == ProcedureAction::SelectStar;
        const ProcedureChoices choices = ListProcedureChoices(doc_, state_.plan, table_, isStar);
        if (choices.items.empty()) return;
        CSelectProcedureDlg dialog(choices, this);
        if (dialog.exec() != QDialog::Accepted) return;
        SpliceProcedure(doc_, state_.plan, table_, choices.icao, dialog.chosenName(), isStar);
        break;
    }
    case ProcedureAction::SaveDp:
    case ProcedureAction::SaveStar: {
        const bool isStar = action == ProcedureAction::SaveStar;
        CCreateProcedureDlg dialog(CreateProcedurePrompt(isStar), this);
        if (dialog.exec() != QDialog::Accepted) return;
        SavePlanAsProcedure(doc_, state_.plan, table_, isStar, dialog.name());
        break;
    }
    case ProcedureAction::Nothing: return;
    }
    PlanChanged();
}

// Open and Save use the same Import and Export as the menu entries, with the format named "kiv".
// If there is no such format, they do nothing.
void CFlightPlanDlg::Open() {
    if (const PlanFormat* own = FindPlanFormat("kiv")) Import(*own);
}

void CFlightPlanDlg::Save() {
    if (const PlanFormat* own = FindPlanFormat("kiv")) Export(*own);
}

void CFlightPlanDlg::Import(const PlanFormat& format) {
    if (format.importer == nullptr) return;
    const std::optional<std::string> path =
        ChoosePlanFile(this, format, PlanFileMode::Open, "", SettingsPath());
    if (!path) return;
    // True just while the importer runs, neither during the file dialog nor during the refresh
    // that follows.
    importing_ = true;
    format.importer(doc_, state_.plan, table_, *path);
    importing_ = false;
    PlanChanged();
}

// If the format's propose function returns no name, the export ends before a file dialog appears.
// A format without that function starts the dialog with an empty name. The plan is only read, so
// no refresh follows.
void CFlightPlanDlg::Export(const PlanFormat& format) {
    if (format.exporter == nullptr) return;
    std::string proposed;
    if (format.propose != nullptr) {
        const std::optional<std::string> name = format.propose(doc_, table_);
        if (!name) return;
        proposed = *name;
    }
    const std::optional<std::string> path =
        ChoosePlanFile(this, format, PlanFileMode::Save, proposed, SettingsPath());
    if (!path) return;
    format.exporter(doc_, table_, *path);
}

// Tests the printer and the route itself and does not rely on the menu item being disabled. The
// hook may be unset or return null, and a route of fewer than two points prints nothing.
void CFlightPlanDlg::Print() {
    QPrinter* printer = hooks_.printer ? hooks_.printer() : nullptr;
    if (state_.plan.planRoute.size() > 1 && printer != nullptr)
        PrintPlan(this, doc_, table_, *printer);
}

void CFlightPlanDlg::PrintPreview() {
    QPrinter* printer = hooks_.printer ? hooks_.printer() : nullptr;
    if (state_.plan.planRoute.size() > 1 && printer != nullptr)
        PreviewPlan(this, doc_, table_, *printer);
}

// The table's profile is replaced only after OK. The refresh is needed because the column tool
// tips are made from the profile.
void CFlightPlanDlg::Aircraft() {
    AircraftDataDialog dialog(table_.profile, SettingsPath(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    table_.profile = dialog.profile();
    PlanChanged();
}

// The options are next read when AutoRoute runs, so a change here needs no refresh.
void CFlightPlanDlg::Options() {
    AutoRouteOptionsDialog::Edit(autoRoute_, this);
}

// The pointer to the table is withdrawn before the redraw, so the map is drawn without this
// window's plan table. closed() comes last, so whoever listens finds the fly-to stopped and the
// table already detached.
void CFlightPlanDlg::closeEvent(QCloseEvent* event) {
    state_.plan.StopFlyTo();
    if (state_.plan.planWindow == &table_) state_.plan.planWindow = nullptr;
    state_.Redraw();
    event->accept();
    emit closed();
}

} // namespace kiv
