#pragma once
// "Create a DP or STAR": the prompt and the name to save the plan under. OK
// is enabled only while a name is typed.

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace kiv {

class CCreateProcedureDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCreateProcedureDlg(const QString& prompt, QWidget* parent = nullptr);

    std::string name() const;

private:
    QLineEdit* name_;
    QPushButton* ok_;
};

} // namespace kiv
