/*
 * Fills a list with the given choices in their order and turns the row picked back into a
 * procedure name. OK and a double click both end in accept(), which stores the name before it
 * closes the dialog.
 */
#include "app/CSelectProcedureDlg.h"

#include "app/CoreText.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace kiv {

CSelectProcedureDlg::CSelectProcedureDlg(const ProcedureChoices& choices, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(FromCoreText(choices.title));
    list_->setObjectName("procedureList");
    for (const std::string& item : choices.items) list_->addItem(FromCoreText(item));
    // An index outside the list, such as -1, makes no row current here.
    if (choices.selected >= 0 && choices.selected < list_->count())
        list_->setCurrentRow(choices.selected);
    // QDialog::accept is virtual, so the override below runs, here and for OK.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

void CSelectProcedureDlg::accept() {
    const QListWidgetItem* item = list_->currentItem();
    // Nothing selected: the dialog stays open, as OK without a choice means nothing.
    if (item == nullptr) return;
    chosenName_ = ChosenProcedureName(ToCoreText(item->text()));
    QDialog::accept();
}

} // namespace kiv
