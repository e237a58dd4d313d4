#pragma once
// A dialog that offers one list of names with OK and Cancel: a double click
// is OK. The dialogs that choose one thing from a list build on it and say
// what OK takes.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace kiv {

class ListChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // `selected`: the row selected at first, none when outside the list.
    ListChoiceDialog(const QString& title, const QString& listName,
                     const std::vector<std::string>& items, int selected, QWidget* parent);

protected:
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace kiv
