/*
 * Asks for one line of text and leaves the search to the caller, which can read searchText after
 * the dialog closes.
 */
#include "app/database/SearchDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kiv {

SearchDialog::SearchDialog(QWidget* parent) : QDialog(parent), text_(new QLineEdit(this)) {
    setObjectName("searchDialog");
    setWindowTitle("Search");
    text_->setObjectName("searchText");
    // The field cuts longer input, pasted text included, to this length.
    text_->setMaxLength(kMaxSearchTextLength);
    text_->setMinimumWidth(240);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow("Search for:", text_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Returns the text untrimmed, possibly empty, and also after Cancel, so the caller checks the
// dialog's result.
QString SearchDialog::searchText() const {
    return text_->text();
}

} // namespace kiv
