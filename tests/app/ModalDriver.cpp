/*
 * Answers modal windows from a timer while the code under test is held up in a dialog's own event
 * loop. The timer keeps looking for the active modal window and gives each newly seen one to the
 * next queued handler, in the order they were queued. With no handler left, a message box is noted
 * and accepted, and another dialog is listed as unexpected and rejected, so a test does not hang
 * on it. PressOk and ChooseFile make ready handlers for the queue.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace kiv::test {

ModalDriver::ModalDriver() : timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, &ModalDriver::Poll);
    timer_->start(5);
}

ModalDriver::~ModalDriver() = default;

void ModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A window stays in last_ after it was handled, so the next ticks pass it over. It is handed
    // out again once another modal window has been seen in between.
    if (modal == nullptr || !modal->isVisible() || modal == last_) return;
    last_ = modal;
    if (!handlers_.empty()) {
        // Taken off the queue before it runs, so the handler can queue further ones without
        // disturbing itself.
        const auto handler = std::move(handlers_.front());
        handlers_.pop_front();
        handler(modal);
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages.push_back(box->text());
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        return;
    }
    unexpected.push_back(modal->metaObject()->className());
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

std::function<void(QWidget*)> PressOk(QString* text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box, got "
                                << modal->metaObject()->className();
        // Read before the click, which closes the box.
        if (text != nullptr) *text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

std::function<void(QWidget*)> ChooseFile(QString directory, QString path, QStringList* filters) {
    // Copies the directory, path and pointer, as the handler runs after this function has
    // returned; what filters points to must still exist then.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr)
            << "expected a file dialog, got " << modal->metaObject()->className();
        if (filters != nullptr) *filters = dialog->nameFilters();
        dialog->setDirectory(directory);
        dialog->selectFile(path);
        // Found by the object name Qt's own file dialog gives its button box.
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open)->click();
    };
}

} // namespace kiv::test
