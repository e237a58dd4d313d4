/*
 * Shows a fixed-size box with the program's icon, version and build time, closed by an OK button.
 */
#include "app/shell/AboutDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

namespace kiv {

QString BuildDateText() {
    // The compiler fills in both macros when it compiles this file, so the text changes only when
    // this file is built again.
    return QStringLiteral(__DATE__ "  " __TIME__);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutDialog");
    setWindowTitle("About Kiv");
    auto* icon = new QLabel(this);
    icon->setObjectName("aboutIcon");
    icon->setPixmap(QIcon(":/icons/kiv.svg").pixmap(48, 48));
    auto* version = new QLabel("Kiv version 3.1 beta", this);
    version->setObjectName("aboutVersion");
    auto* built = new QLineEdit(BuildDateText(), this);
    built->setObjectName("aboutBuildDate");
    // Read-only, yet the text can still be selected and copied.
    built->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(built, 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
    layout->setColumnMinimumWidth(1, 220);
    layout->setHorizontalSpacing(16);
    // Comes last, because the size hint counts only what the layout already holds.
    setFixedSize(sizeHint());
}

} // namespace kiv
