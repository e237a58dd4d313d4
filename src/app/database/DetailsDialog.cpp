/*
 * Shows one record's text read-only and offers two actions on that record. Both buttons go through
 * Run(), which calls the caller's function with the stored index and then closes the dialog.
 */
#include "app/database/DetailsDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv {

DetailsDialog::DetailsDialog(int recordIndex, NavaidType type, const QString& text, Actions actions,
                             QWidget* parent)
    : QDialog(parent), recordIndex_(recordIndex), actions_(std::move(actions)) {
    setObjectName("detailsDialog");
    setWindowTitle("Details");
    auto* details = new QPlainTextEdit(this);
    details->setObjectName("detailsText");
    details->setReadOnly(true);
    details->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Works on a copy, as replace() changes the string it is called on and the parameter is const.
    details->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    details->setMinimumSize(460, 300);

    auto* sendToPlan = new QPushButton("Send to Plan", this);
    sendToPlan->setObjectName("sendToPlan");
    auto* center = new QPushButton("Center", this);
    center->setObjectName("center");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("close");
    close->setDefault(true);
    // Decided once here: the type belongs to the record, which stays the same while the dialog is
    // open.
    const bool placed = type != NavaidType::DynamicObject && type != NavaidType::DynamicScenery;
    sendToPlan->setEnabled(placed);
    center->setEnabled(placed);
    connect(sendToPlan, &QPushButton::clicked, this, [this] { Run(actions_.sendToPlan); });
    connect(center, &QPushButton::clicked, this, [this] { Run(actions_.center); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sendToPlan);
    buttons->addWidget(center);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details, 1);
    layout->addLayout(buttons);
}

void DetailsDialog::Run(const std::function<void(int)>& action) {
    // The action runs while the dialog is still open. An empty one is skipped, but the dialog
    // closes all the same.
    if (action) action(recordIndex_);
    accept();
}

} // namespace kiv
