#pragma once
// "Select a DP or STAR": the airport's departure procedures or arrival
// routes, each with the length the plan would have with it, "None" among
// them, the plan's current one selected. OK or a double click takes the
// selected item's name.

#include "app/widgets/ListChoiceDialog.h"
#include "plan/PlanProcedures.h"

#include <string>

namespace kiv {

class CSelectProcedureDlg : public ListChoiceDialog {
    Q_OBJECT
public:
    explicit CSelectProcedureDlg(const ProcedureChoices& choices, QWidget* parent = nullptr);

    std::string chosenName() const { return chosenName_; } // after OK
    void accept() override;

private:
    std::string chosenName_;
};

} // namespace kiv
