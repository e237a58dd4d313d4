/*
 * Shows a label above a line edit and works as a number or a text dialog, depending on which
 * setter ran last. OK reaches the accept() override, which in number mode checks the field and
 * stores the value before the dialog closes; in text mode the field is taken as it stands.
 */
#include "app/widgets/OneFieldDialog.h"

#include "app/widgets/DialogFields.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kiv {

OneFieldDialog::OneFieldDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), label_(new QLabel(text, this)), field_(new QLineEdit(this)) {
    setWindowTitle(title);
    label_->setObjectName("text");
    field_->setObjectName("field");
    label_->setBuddy(field_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(field_);
    layout->addWidget(buttons);
}

void OneFieldDialog::SetInteger(int value, int lowest, int highest) {
    numeric_ = true;
    lowest_ = lowest;
    highest_ = highest;
    // integer() returns this starting value until an OK passes the check, so also after Cancel.
    integer_ = value;
    field_->setText(QString::number(value));
    field_->selectAll();
}

void OneFieldDialog::SetText(const QString& text, int maxLength) {
    numeric_ = false;
    field_->setMaxLength(maxLength);
    field_->setText(text.left(maxLength));
    field_->selectAll();
}

QString OneFieldDialog::text() const {
    return field_->text();
}

void OneFieldDialog::accept() {
    if (numeric_) {
        const std::optional<int> value = CheckedInteger(*field_, lowest_, highest_);
        // Returning before QDialog::accept() leaves integer_ as it was.
        if (!value) return;
        integer_ = *value;
    }
    QDialog::accept();
}

} // namespace kiv
