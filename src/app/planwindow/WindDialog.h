#pragma once
// The Wind dialog: speed and direction (whole numbers 0..359 each) for the
// selected waypoint or, with "Set all waypoints", for every one. The box is
// ticked and fixed when no waypoint row is selected.

#include "plan/WindDialogRules.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kiv {

class WindDialog : public QDialog {
    Q_OBJECT
public:
    explicit WindDialog(const WindDialogStart& start, QWidget* parent = nullptr);

    WindEntry wind() const { return wind_; } // after OK
    bool setAll() const;
    void accept() override;

private:
    QLineEdit* speed_;
    QLineEdit* direction_;
    QCheckBox* setAll_;
    WindEntry wind_;
};

} // namespace kiv
