#pragma once
// "Export Progress": the modeless dialog of the Flight Shop export, one bar
// per pass, and Cancel, which stops the export at its next item. The export
// lets the user interface run once per item, so the button is heard.

#include "export/FlightShopExport.h"

#include <QDialog>

class QProgressBar;

namespace kiv {

class FlightShopProgressDialog : public QDialog, public FlightShopProgress {
    Q_OBJECT
public:
    explicit FlightShopProgressDialog(QWidget* parent = nullptr);

    void SetPercent(FlightShopPass pass, int percent) override;
    bool Cancelled() override { return cancelled_; }
    int percent(FlightShopPass pass) const;

protected:
    // Cancel, Escape and the window's close button all cancel.
    void reject() override;

private:
    QProgressBar* Bar(FlightShopPass pass) const;

    QProgressBar* ndbVor_;
    QProgressBar* runways_;
    QProgressBar* airports_;
    bool cancelled_ = false;
};

} // namespace kiv
