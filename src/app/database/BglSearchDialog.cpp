/*
 * Edits the folder and the options of a search for BGL files. The widgets alone hold the values:
 * the constructor fills them, and directory() and options() read them back, also after the dialog
 * has closed. FileCommands::Search() keeps both results to fill the next dialog.
 */
#include "app/database/BglSearchDialog.h"

#include "app/widgets/CoreText.h"
#include "app/widgets/FolderDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv {

namespace {
constexpr int kDirectoryMax = 1000;
}

BglSearchDialog::BglSearchDialog(const QString& directory, const BglSearchOptions& options,
                                 QWidget* parent)
    : QDialog(parent), directory_(new QLineEdit(directory, this)),
      recurse_(new QCheckBox("Recurse subdiectories", this)),
      skip_(new QCheckBox("Skip files without Nav-aids", this)),
      afdOnly_(new QCheckBox("Search only AFD data files (needed for FS200x)", this)) {
    setObjectName("bglSearchDialog");
    setWindowTitle("Search for BGL files");
    directory_->setObjectName("searchDirectory");
    // Counts characters; a longer path is cut, whether it is the one given at the start or one set
    // by the folder chooser.
    directory_->setMaxLength(kDirectoryMax);
    directory_->setMinimumWidth(340);
    recurse_->setObjectName("recurse");
    recurse_->setChecked(options.recurse);
    skip_->setObjectName("skipWithoutNavaids");
    skip_->setChecked(options.skipWithoutNavaids);
    afdOnly_->setObjectName("afdOnly");
    afdOnly_->setChecked(options.afdOnly);
    auto* choose = new QPushButton("Choose...", this);
    choose->setObjectName("chooseFolder");
    // Buttons in a dialog can take the Enter key by default; this keeps Enter in the directory
    // field from opening the folder chooser.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &BglSearchDialog::ChooseFolder);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(directory_, 1);
    row->addWidget(choose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Directory:", this));
    layout->addLayout(row);
    layout->addWidget(recurse_);
    layout->addWidget(skip_);
    layout->addWidget(afdOnly_);
    layout->addWidget(buttons);
}

void BglSearchDialog::ChooseFolder() {
    QString chosen;
    // Takes the field's present text along. The field changes only on Accepted, so cancelling the
    // chooser keeps what was typed.
    CFolderDialog chooser(chosen, "Scenery directory...", directory_->text(), this);
    if (chooser.exec() == QDialog::Accepted) directory_->setText(chosen);
}

QString BglSearchDialog::directory() const {
    // The text just as typed, fit for filling the field again, whereas options() gives the same
    // folder converted by ToCorePath().
    return directory_->text();
}

BglSearchOptions BglSearchDialog::options() const {
    BglSearchOptions options;
    options.directory = ToCorePath(directory_->text());
    options.recurse = recurse_->isChecked();
    options.skipWithoutNavaids = skip_->isChecked();
    options.afdOnly = afdOnly_->isChecked();
    return options;
}

} // namespace kiv
