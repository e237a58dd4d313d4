/*
 * Asks for a procedure name below a prompt. The caller runs the dialog and reads name() once it is
 * accepted; the prompt also supplies the window title.
 */
#include "app/planwindow/CreateProcedureDlg.h"

#include "app/widgets/CoreText.h"
#include "app/widgets/TextFit.h"
#include "plan/PlanProcedures.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv {

CCreateProcedureDlg::CCreateProcedureDlg(const QString& prompt, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)) {
    setWindowTitle(CreateProcedureTitle(ToCoreText(prompt)));
    auto* promptField = new QLineEdit(prompt, this);
    promptField->setObjectName("prompt");
    promptField->setReadOnly(true);
    // Without its frame the read-only field looks like a label, yet its text can still be selected
    // and copied.
    promptField->setFrame(false);
    name_->setObjectName("procedureName");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // textChanged is not emitted for the empty text the field starts with, so OK has to be
    // disabled here by hand.
    ok_->setEnabled(false);
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptField);
    layout->addWidget(name_);
    layout->addWidget(buttons);
    // The prompt is a read-only field: it shows the whole prompt, and the
    // window its whole title.
    FitToText(*promptField, prompt);
    FitTitle(*this);
}

// The text is converted as typed, with no trimming.
std::string CCreateProcedureDlg::name() const {
    return ToCoreText(name_->text());
}

} // namespace kiv
