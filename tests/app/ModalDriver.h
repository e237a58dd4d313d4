#pragma once
// Answers the modal dialogs and message boxes that a command opens while the
// test waits in the command: each dialog goes to the next handler given, in
// order; a message box without a handler is noted and closed with OK, any
// other dialog without a handler is noted and rejected.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>

class QTimer;

namespace kiv::test {

class ModalDriver : public QObject {
    Q_OBJECT
public:
    ModalDriver();
    ~ModalDriver() override;

    void Then(std::function<void(QWidget*)> handler) { handlers_.push_back(std::move(handler)); }
    bool allHandled() const { return handlers_.empty(); }

    QStringList messages;   // texts of the message boxes closed without a handler
    QStringList unexpected; // class names of other dialogs that had no handler

private:
    void Poll();

    QTimer* timer_;
    std::deque<std::function<void(QWidget*)>> handlers_;
    QPointer<QWidget> last_;
};

// A handler for a message box: keeps its text and presses OK.
std::function<void(QWidget*)> PressOk(QString* text = nullptr);
// A handler for a file dialog: keeps its filters, chooses `path` in
// `directory` and presses Open.
std::function<void(QWidget*)> ChooseFile(QString directory, QString path,
                                         QStringList* filters = nullptr);

} // namespace kiv::test
