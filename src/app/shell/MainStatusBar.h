#pragma once
// The main window's status bar: the message pane, a progress bar beside it
// while long work runs, the position under the pointer on the map, and the
// caps-lock, num-lock and scroll-lock indicators. Prompts of menu items and
// buttons cover the message pane while the pointer is on them; the pane's own
// text comes back afterwards.

#include <QStatusBar>

class QLabel;
class QProgressBar;
class QTimer;

namespace kiv {

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // Sets the message pane and repaints the bar at once, also inside a
    // loop that does not let the event loop run.
    void SetStatusText(const QString& text);
    QString statusText() const;
    // The position under the pointer on the map; empty (and the pane out of
    // the way of the message pane) while it is elsewhere.
    void SetCursorText(const QString& text);
    QString cursorText() const;

    // steps 0: work of unknown length (a busy bar); otherwise a bar that
    // each Step moves on, up to `steps`.
    void BeginProgress(int steps);
    void Step();
    void EndProgress();
    bool progressShown() const;
    int progressValue() const;

    // The three indicators' texts: "CAP", "NUM", "SCRL" while the lock is on.
    QString indicatorText(int indicatorId) const;
    void RefreshIndicators();

private:
    QLabel* message_;
    QProgressBar* progress_;
    QLabel* cursor_;
    QLabel* caps_;
    QLabel* num_;
    QLabel* scroll_;
    QTimer* indicatorTimer_;
};

} // namespace kiv
