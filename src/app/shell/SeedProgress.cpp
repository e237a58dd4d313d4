#include "app/shell/SeedProgress.h"

#include "app/widgets/CoreText.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace kiv {

SeedProgress::SeedProgress(Notifier& messages) : messages_(messages) {}

SeedProgress::~SeedProgress() = default;

void SeedProgress::Message(std::string_view text, MessageIcon icon) {
    // A message box over the progress window would hide behind it.
    if (window_) window_->hide();
    messages_.Message(text, icon);
}

void SeedProgress::Status(std::string_view text) {
    lastStatus_ = std::string(text);
    if (text == "Ready") {
        if (window_) window_->hide();
        return;
    }
    if (!window_) {
        window_ = std::make_unique<QProgressDialog>();
        window_->setWindowTitle(QStringLiteral("Kiv"));
        window_->setCancelButton(nullptr);
        window_->setRange(0, 0); // busy: the steps do not tell how far they are
        window_->setMinimumDuration(0);
        window_->setAutoClose(false);
        window_->setAutoReset(false);
    }
    window_->setLabelText(FromCoreText(text));
    window_->show();
    QCoreApplication::processEvents();
}

bool SeedProgress::Pump() {
    QCoreApplication::processEvents();
    return true;
}

void SeedProgress::Beep() {
    messages_.Beep();
}

} // namespace kiv
