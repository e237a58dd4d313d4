#pragma once
// The About box: the program's icon, its version and the date and time it
// was built.

#include <QDialog>

namespace kiv {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

// The build's date and time, "Aug 10 2003  08:18:59".
QString BuildDateText();

} // namespace kiv
