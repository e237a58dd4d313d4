#pragma once
// "Export in Flight Shop format": the default ARTCC and state codes and the
// column headings, asked before the Flight Shop export runs.

#include "export/FlightShopExport.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kiv {

class FlightShopOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FlightShopOptionsDialog(QWidget* parent = nullptr);
    // What was typed; the map window is the command's to add.
    FlightShopOptions options() const;

private:
    QLineEdit* artcc_;
    QLineEdit* state_;
    QCheckBox* columnHeadings_;
};

} // namespace kiv
