#include "app/shell/QtNotifier.h"

#include "app/shell/MainFrame.h"
#include "app/widgets/CoreText.h"

#include <QApplication>
#include <QMessageBox>

namespace kiv {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtNotifier::Message(std::string_view text, MessageIcon icon) {
    // The core's texts end some lines with "\n" as the message boxes of the
    // original did; a trailing one would only make the box taller.
    QString shown = FromCoreText(text);
    while (shown.endsWith('\n')) shown.chop(1);
    QMessageBox box(BoxIcon(icon), QStringLiteral("Kiv"), shown, QMessageBox::Ok, frame_);
    // Long work shows the wait cursor; the box needs the ordinary one.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting) QApplication::restoreOverrideCursor();
}

void QtNotifier::Status(std::string_view text) {
    if (frame_ != nullptr) frame_->ShowLongWorkStatus(FromCoreText(text));
}

bool QtNotifier::Pump() {
    QCoreApplication::processEvents();
    return frame_ == nullptr || !frame_->closeRequested();
}

void QtNotifier::Beep() {
    QApplication::beep();
}

} // namespace kiv
