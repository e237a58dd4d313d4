#include "app/planwindow/SelectProcedureDlg.h"

#include "app/widgets/CoreText.h"

#include <QListWidget>

namespace kiv {

CSelectProcedureDlg::CSelectProcedureDlg(const ProcedureChoices& choices, QWidget* parent)
    : ListChoiceDialog(FromCoreText(choices.title), "procedureList", choices.items,
                       choices.selected, parent) {}

void CSelectProcedureDlg::accept() {
    const QListWidgetItem* item = list()->currentItem();
    // Nothing selected: the dialog stays open, as OK without a choice means nothing.
    if (item == nullptr) return;
    chosenName_ = ChosenProcedureName(ToCoreText(item->text()));
    QDialog::accept();
}

} // namespace kiv
