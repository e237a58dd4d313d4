#pragma once
// The Load Aircraft dialog: the registered aircraft, sorted, with the one
// named in the Aircraft Data dialog preselected. OK or a double click takes
// the selected name.

#include "app/widgets/ListChoiceDialog.h"
#include "plan/AircraftDataRules.h"

#include <optional>
#include <string>

namespace kiv {

class LoadAircraftDialog : public ListChoiceDialog {
    Q_OBJECT
public:
    explicit LoadAircraftDialog(const AircraftProfileList& aircraft, QWidget* parent = nullptr);

    // After OK: the selected name, nothing when none was selected.
    std::optional<std::string> chosen() const;
};

} // namespace kiv
