#pragma once
// The Search dialog: the text to look for in the database's identifiers and
// names.

#include <QDialog>

class QLineEdit;

namespace kiv {

// The longest search text the field takes.
inline constexpr int kMaxSearchTextLength = 256;

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit SearchDialog(QWidget* parent = nullptr);
    QString searchText() const;

private:
    QLineEdit* text_;
};

} // namespace kiv
