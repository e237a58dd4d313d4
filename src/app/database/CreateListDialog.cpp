/*
 * Asks for the name of a new scenery list. Only the length is limited here;
 * FileCommands::AskNewListName() passes the name on to NewSceneryListName(), which can still turn
 * it down.
 */
#include "app/database/CreateListDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kiv {

CreateListDialog::CreateListDialog(QWidget* parent)
    : QDialog(parent), name_(new QLineEdit("Untitled.lst", this)) {
    setObjectName("createListDialog");
    setWindowTitle("Create new scenery list");
    name_->setObjectName("listName");
    name_->setMaxLength(255);
    name_->setMinimumWidth(260);
    // Selected so that the first key typed replaces the whole suggestion, its extension included.
    name_->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow("Name:", name_);
    layout->addRow(buttons);
}

QString CreateListDialog::name() const {
    return name_->text();
}

} // namespace kiv
