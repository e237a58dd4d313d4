#pragma once
// The Create new scenery list dialog: the name of the list to make.

#include <QDialog>

class QLineEdit;

namespace kiv {

class CreateListDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateListDialog(QWidget* parent = nullptr);
    QString name() const;

private:
    QLineEdit* name_;
};

} // namespace kiv
