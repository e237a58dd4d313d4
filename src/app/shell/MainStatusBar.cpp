/*
 * Lays out the status bar's panes and keeps them current. Callers push the message, the pointer
 * position and the progress steps, while a timer polls the lock keys. Progress runs as
 * BeginProgress, any number of Step calls, then EndProgress; whether the bar is shown is itself
 * the record that work is under way.
 */
#include "app/shell/MainStatusBar.h"

#include "app/shell/CommandIds.h"
#include "app/shell/LockKeys.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

namespace kiv {

namespace {

// The indicators are polled: a lock key pressed in another window changes
// them too, and no event tells of that.
constexpr int kIndicatorPollMs = 300;

// The minimum width is measured from the widest text expected, plus 12 pixels, so the pane does
// not shrink or jump when its text changes or becomes empty.
QLabel* Indicator(const QString& widest, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 12);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent), message_(new QLabel(this)), progress_(new QProgressBar(this)),
      cursor_(Indicator("-89.999999, -179.999999", this)), caps_(Indicator("CAP", this)),
      num_(Indicator("NUM", this)), scroll_(Indicator("SCRL", this)),
      indicatorTimer_(new QTimer(this)) {
    setObjectName("statusBar");
    message_->setObjectName("messagePane");
    message_->setMinimumWidth(200);
    // Stretch 1 gives the message pane the spare width; the panes added without a stretch do not
    // compete for it.
    addWidget(message_, 1);
    progress_->setObjectName("progress");
    progress_->setMaximumWidth(180);
    progress_->setTextVisible(false);
    progress_->hide();
    addWidget(progress_);
    // Beside the indicators, so that a prompt never covers it.
    cursor_->setObjectName("cursorPane");
    addPermanentWidget(cursor_);
    cursor_->hide();
    caps_->setObjectName("indicatorCaps");
    num_->setObjectName("indicatorNum");
    scroll_->setObjectName("indicatorScroll");
    addPermanentWidget(caps_);
    addPermanentWidget(num_);
    addPermanentWidget(scroll_);
    connect(indicatorTimer_, &QTimer::timeout, this, &MainStatusBar::RefreshIndicators);
    indicatorTimer_->start(kIndicatorPollMs);
    // Fills the indicators now; the first timeout comes only after 300 ms and needs a running
    // event loop.
    RefreshIndicators();
}

void MainStatusBar::SetStatusText(const QString& text) {
    message_->setText(text);
    if (isVisible()) repaint();
}

QString MainStatusBar::statusText() const {
    return message_->text();
}

void MainStatusBar::SetCursorText(const QString& text) {
    cursor_->setText(text);
    cursor_->setVisible(!text.isEmpty());
}

QString MainStatusBar::cursorText() const {
    return cursor_->text();
}

void MainStatusBar::BeginProgress(int steps) {
    // The range goes first: a value left from an earlier run may lie inside the new range and
    // would then stay, so it is set back to 0 afterwards.
    progress_->setRange(0, steps);
    progress_->setValue(0);
    progress_->show();
    if (isVisible()) repaint();
}

void MainStatusBar::Step() {
    // Does nothing outside a run or on a busy bar, whose maximum is 0. isVisibleTo asks whether
    // the bar would show if this window did, so steps count even while the window is hidden.
    if (!progress_->isVisibleTo(this) || progress_->maximum() == 0) return;
    // Stops at the maximum: after BeginProgress(3), a fourth Step leaves the value at 3.
    progress_->setValue(std::min(progress_->value() + 1, progress_->maximum()));
}

void MainStatusBar::EndProgress() {
    progress_->hide();
}

bool MainStatusBar::progressShown() const {
    return progress_->isVisibleTo(this);
}

int MainStatusBar::progressValue() const {
    return progress_->value();
}

QString MainStatusBar::indicatorText(int indicatorId) const {
    switch (indicatorId) {
    case cmd::kIndicatorCaps: return caps_->text();
    case cmd::kIndicatorNum: return num_->text();
    case cmd::kIndicatorScroll: return scroll_->text();
    default: return {};
    }
}

void MainStatusBar::RefreshIndicators() {
    const LockKeyState keys = ReadLockKeys();
    caps_->setText(keys.caps ? "CAP" : "");
    num_->setText(keys.num ? "NUM" : "");
    scroll_->setText(keys.scroll ? "SCRL" : "");
}

} // namespace kiv
