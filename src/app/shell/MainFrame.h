#pragma once
// The main window: the main menu, the toolbar, the status bar and the map
// window in the middle. Every command of the menu, the toolbar and the
// accelerators goes through commands(); a command whose code is not there
// yet is shown disabled. The map window sits in the middle once the
// application has made it.
//
// Closing the window while the map is drawing, or while long work lets the
// event loop run, waits until that has stopped and then closes without the
// user asking again. The windows it owns (the flight plan window) close with
// it, and the program ends.

#include "app/shell/CommandTable.h"

#include <QMainWindow>
#include <functional>
#include <string>

class QMenu;
class QToolBar;

namespace kiv {

class MainStatusBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CommandTable& commands() { return commands_; }

    // What the frame needs of the map window besides being a widget.
    struct MapViewLink {
        std::function<bool()> drawingInProgress;
        std::function<void()> requestRedraw; // makes a draw in progress abandon itself
    };
    // Puts the map window in the middle (the frame owns it from then on).
    void SetMapView(QWidget* view, MapViewLink link);
    QWidget* mapView() const;

    // The message pane, repainted at once.
    void SetStatusText(const QString& text);
    QString statusText() const;
    // A status text of the core: also moves the progress bar of long work on.
    void ShowLongWorkStatus(const QString& text);

    // The document's title, shown as the window's title.
    void SetDocumentTitle(const QString& title);
    QString documentTitle() const { return documentTitle_; }

    // Marks long work for as long as it lives: the wait cursor and a progress
    // bar. With `steps`, each status text of the work moves the bar one step.
    class LongWork {
    public:
        explicit LongWork(CMainFrame& frame, int steps = 0);
        ~LongWork();
        LongWork(const LongWork&) = delete;
        LongWork& operator=(const LongWork&) = delete;

    private:
        CMainFrame& frame_;
    };
    bool longWorkRunning() const { return longWorkDepth_ > 0; }
    // The user asked to close the window while long work ran.
    bool closeRequested() const { return closePending_; }

    // The popup of the menu bar (or of a popup within it) whose first
    // command is `firstId`, searched from the last one backwards as the
    // scenery-list menus are found.
    QMenu* FindPopup(int firstId) const;
    QToolBar* toolbar() const { return toolbar_; }
    MainStatusBar* mainStatusBar() const { return statusBar_; }

    // How View Documentation hands the manual to the desktop (the program's
    // own window shows it when this fails); tests replace it.
    std::function<bool(const QString& path)> openDocument;

signals:
    // Files dragged from the desktop and dropped on the window.
    void filesDropped(const QStringList& paths);
    // Emitted before a popup's items are brought up to date, so that its
    // owner can rebuild the items that change (the scenery lists, the recent files).
    void popupAboutToShow(QMenu* popup);
    // The window is closing for good (not deferred): the windows that belong
    // to it close with it.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    QMenu* BuildPopup(const struct MenuNode& popup, QWidget* parent);
    void BuildToolbar();
    void BindFrameCommands();
    void EndLongWork();

    CommandTable commands_;
    QToolBar* toolbar_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    QList<QMenu*> popups_; // every popup, in menu order
    MapViewLink mapLink_;
    QString documentTitle_;
    int longWorkDepth_ = 0;
    bool closePending_ = false;
};

} // namespace kiv
