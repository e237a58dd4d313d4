#pragma once
// "Select a DP or STAR": the airport's departure procedures or arrival
// routes, each with the length the plan would have with it, "None" among
// them, the plan's current one selected. OK or a double click takes the
// selected item's name.

#include "plan/PlanProcedures.h"

#include <QDialog>
#include <string>

class QListWidget;

namespace kiv {

class CSelectProcedureDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelectProcedureDlg(const ProcedureChoices& choices, QWidget* parent = nullptr);

    std::string chosenName() const { return chosenName_; } // after OK
    void accept() override;

private:
    QListWidget* list_;
    std::string chosenName_;
};

} // namespace kiv
