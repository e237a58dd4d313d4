#pragma once
// The Aircraft Data dialog: the plan's aircraft profile, its name and nine
// values. "Load..." fills the fields from a registered aircraft (and makes
// it the last one used); "Save" writes the fields as a profile and keeps the
// dialog open; OK hands the fields to the plan window without writing them.
// A value outside its range is refused and keeps the dialog open.

#include "plan/AircraftProfile.h"

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace kiv {

class AircraftDataDialog : public QDialog {
    Q_OBJECT
public:
    // `settingsPath` is kiv.ini, which Load and Save use.
    AircraftDataDialog(const AircraftProfile& profile, std::string settingsPath,
                       QWidget* parent = nullptr);

    AircraftProfile profile() const { return profile_; } // after OK
    void accept() override;

private:
    void Show(const AircraftProfile& profile);
    // The fields as a profile, or nothing after the range message.
    std::optional<AircraftProfile> Fields();
    void Load();
    void Save();

    std::string settingsPath_;
    AircraftProfile profile_;
    QLineEdit* craft_;
    QLineEdit* climbSpeed_;
    QLineEdit* cruiseSpeed_;
    QLineEdit* descentSpeed_;
    QLineEdit* climbFuel_;
    QLineEdit* cruiseFuel_;
    QLineEdit* descentFuel_;
    QLineEdit* climbRate_;
    QLineEdit* descentRate_;
    QLineEdit* cruiseAltitude_;
};

} // namespace kiv
