/*
 * Builds the main window around one command table: menus and unplaced commands declare their
 * actions in it, the toolbar shows the same actions, and a timer, each opening popup and the end
 * of long work bring their state up to date. The map window replaces an empty middle later and
 * hands over two callbacks that closing relies on. Long work is counted by depth, and a close
 * request during a draw or long work is put off and repeated by a timer. Dropped files and the
 * final close leave the frame as signals.
 */
#include "app/shell/MainFrame.h"

#include "app/shell/AboutDialog.h"
#include "app/shell/CommandIds.h"
#include "app/shell/Documentation.h"
#include "app/shell/MainMenu.h"
#include "app/shell/MainStatusBar.h"
#include "app/shell/MainToolbar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>

// The icons are compiled into this library; a static library's resources
// are registered by hand.
static void InitKivResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside kiv.
    Q_INIT_RESOURCE(kiv);
}

namespace kiv {

namespace {

// The toolbar's buttons are brought up to date when the application is idle;
// a short timer stands in for the idle time of the original framework.
constexpr int kIdleUpdateMs = 250;
// A close that waits for a draw to stop looks again this often.
constexpr int kCloseRetryMs = 20;

} // namespace

// The order matters: resources come before the first icon, the menus and unplaced commands before
// the toolbar, which looks its actions up by id, and the status bar before the first status text.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), commands_(this) {
    InitKivResources();
    setObjectName("mainFrame");
    setWindowIcon(QIcon(":/icons/kiv.svg"));
    BuildMenus();
    // These actions sit in no menu; adding them to the frame is what lets their shortcuts work.
    for (const MenuNode& command : UnplacedCommands()) addAction(commands_.Declare(command));
    BuildToolbar();
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);
    SetStatusText("Ready");
    // Until the map window is there, the middle stays empty.
    auto* empty = new QWidget(this);
    empty->setObjectName("mapSlot");
    empty->setMinimumSize(320, 200);
    setCentralWidget(empty);
    BindFrameCommands();
    SetDocumentTitle("Untitled");
    resize(900, 650);
    setAcceptDrops(true);

    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] { commands_.UpdateAll(); });
    idle->start(kIdleUpdateMs);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenus() {
    for (const MenuNode& popup : MainMenu()) menuBar()->addMenu(BuildPopup(popup, this));
}

QMenu* CMainFrame::BuildPopup(const MenuNode& popup, QWidget* parent) {
    auto* menu = new QMenu(QString::fromLatin1(popup.text), parent);
    // Stored before the items are walked, so a popup comes ahead of the popups nested in it;
    // FindPopup relies on this order.
    popups_.push_back(menu);
    for (const MenuNode& item : popup.items) {
        switch (item.kind) {
        case MenuNode::Kind::Command: {
            QAction* action = commands_.Declare(item);
            menu->addAction(action);
            // The frame hears the accelerators of every item, shown or not.
            addAction(action);
            break;
        }
        case MenuNode::Kind::Separator: menu->addSeparator(); break;
        case MenuNode::Kind::Popup: menu->addMenu(BuildPopup(item, menu)); break;
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        emit popupAboutToShow(menu);
        commands_.UpdateMenu(menu);
    });
    return menu;
}

void CMainFrame::BuildToolbar() {
    toolbar_ = new QToolBar("Toolbar", this);
    toolbar_->setObjectName("mainToolbar");
    toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolbar_->setMovable(true);
    toolbar_->setFloatable(true);
    toolbar_->setIconSize(QSize(24, 24));
    for (const ToolbarSlot& slot : MainToolbar()) {
        // An id of 0 marks a separator, not a command.
        if (slot.id == 0) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* action = commands_.Action(slot.id);
        action->setIcon(QIcon(QString::fromLatin1(slot.icon)));
        toolbar_->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolbar_);
}

void CMainFrame::BindFrameCommands() {
    using namespace cmd;
    // The check mark uses isVisibleTo, which tells whether the bar would show with the frame, so
    // it is right even while the frame itself is hidden.
    commands_.Bind(
        kViewToolbar, [this] { toolbar_->setVisible(!toolbar_->isVisible()); },
        [this](CommandUi& ui) { ui.checked = toolbar_->isVisibleTo(this); });
    commands_.Bind(
        kViewStatusBar, [this] { statusBar_->setVisible(!statusBar_->isVisible()); },
        [this](CommandUi& ui) { ui.checked = statusBar_->isVisibleTo(this); });
    // Goes through close(), so Exit is put off by closeEvent just like the window's close button.
    commands_.Bind(kAppExit, [this] { close(); });
    commands_.Bind(kAppAbout, [this] {
        AboutDialog about(this);
        about.exec();
    });
    openDocument = OpenWithDesktop;
    // Reads openDocument at each call, so a function assigned later takes effect.
    commands_.Bind(kViewDocumentation, [this] { ShowManual(ManualPath(), openDocument, this); });
}

void CMainFrame::SetMapView(QWidget* view, MapViewLink link) {
    // QMainWindow takes ownership of the view and deletes the empty widget that held its place.
    setCentralWidget(view);
    mapLink_ = std::move(link);
}

QWidget* CMainFrame::mapView() const {
    return centralWidget();
}

void CMainFrame::SetStatusText(const QString& text) {
    statusBar_->SetStatusText(text);
}

QString CMainFrame::statusText() const {
    return statusBar_->statusText();
}

void CMainFrame::ShowLongWorkStatus(const QString& text) {
    if (longWorkDepth_ > 0) statusBar_->Step();
    SetStatusText(text);
}

void CMainFrame::SetDocumentTitle(const QString& title) {
    documentTitle_ = title;
    setWindowTitle(title + " - Kiv");
}

QMenu* CMainFrame::FindPopup(int firstId) const {
    // Backwards, so of two popups with the same first command the later one wins; empty popups are
    // skipped.
    for (auto popup = popups_.crbegin(); popup != popups_.crend(); ++popup) {
        const QList<QAction*> items = (*popup)->actions();
        if (!items.isEmpty() && CommandIdOf(items.front()) == firstId) return *popup;
    }
    return nullptr;
}

CMainFrame::LongWork::LongWork(CMainFrame& frame, int steps) : frame_(frame) {
    // Only the outermost work sets the cursor and the bar; the steps of a nested one are ignored.
    if (frame_.longWorkDepth_++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frame_.statusBar_->BeginProgress(steps);
    }
}

CMainFrame::LongWork::~LongWork() {
    frame_.EndLongWork();
}

void CMainFrame::EndLongWork() {
    // With two nested works the depth goes 2 to 1 and returns here; the last one takes it to 0 and
    // cleans up.
    if (--longWorkDepth_ > 0) return;
    statusBar_->EndProgress();
    QApplication::restoreOverrideCursor();
    commands_.UpdateAll();
    // The close the user asked for during the work.
    if (closePending_) QTimer::singleShot(0, this, &QWidget::close);
}

namespace {

QStringList LocalFiles(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr) return paths;
    // Web links and other URLs that are not local files are left out.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop for a drag that was not accepted here.
    if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList paths = LocalFiles(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    emit filesDropped(paths);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Both callbacks are empty until SetMapView, hence the checks. The timer's close() enters this
    // function again, so it keeps retrying until the draw has ended.
    if (mapLink_.drawingInProgress && mapLink_.drawingInProgress()) {
        // Let the draw abandon itself first, then close by ourselves.
        if (mapLink_.requestRedraw) mapLink_.requestRedraw();
        event->ignore();
        QTimer::singleShot(kCloseRetryMs, this, &QWidget::close);
        return;
    }
    if (longWorkDepth_ > 0) {
        // The work's next pump sees the request and stops; its end closes.
        closePending_ = true;
        event->ignore();
        return;
    }
    // Reached only when neither a draw nor long work holds the window, so a close that is put off
    // does not emit it.
    emit closing();
    event->accept();
}

} // namespace kiv
