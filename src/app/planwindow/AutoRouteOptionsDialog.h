#pragma once
// The Auto-route options dialog: the ideal inter-station distance in
// nautical miles (kept in kilometres) and the kinds of navaid the routing
// takes. OK refuses a distance outside 1..10000 and keeps the dialog open.

#include "plan/AutoRoute.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kiv {

class AutoRouteOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit AutoRouteOptionsDialog(const AutoRouteOptions& options, QWidget* parent = nullptr);

    // Runs the dialog; OK copies its values into `options`, Cancel changes nothing.
    static bool Edit(AutoRouteOptions& options, QWidget* parent);

    AutoRouteOptions options() const { return options_; } // after OK
    void accept() override;

private:
    AutoRouteOptions options_;
    QLineEdit* distance_;
    QCheckBox* vor_;
    QCheckBox* ndb_;
    QCheckBox* airport_;
    QCheckBox* waypoints_;
    QCheckBox* gpsFixes_;
};

} // namespace kiv
