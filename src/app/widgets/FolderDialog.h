#pragma once
// A modal folder chooser: the user walks into a folder and presses Select,
// which gives that folder, whether or not an entry in it is selected.

#include <QFileDialog>

namespace kiv {

class CFolderDialog : public QFileDialog {
    Q_OBJECT
public:
    // `result` receives the folder when the dialog ends with Select. An
    // empty title gives "Choose folder".
    CFolderDialog(QString& result, const QString& title = {}, const QString& startFolder = {},
                  QWidget* parent = nullptr);

protected:
    void accept() override;

private:
    QString& result_;
};

} // namespace kiv
