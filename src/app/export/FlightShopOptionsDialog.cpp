/*
 * Collects the default codes and the headings choice for the Flight Shop export and hands them
 * over as one FlightShopOptions value. The dialog starts no export itself: the caller runs it and
 * calls options once it is accepted.
 */
#include "app/export/FlightShopOptionsDialog.h"

#include "app/widgets/CoreText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kiv {

namespace {
// The most characters each field accepts; longer input is cut by the field, so options does not
// check lengths again.
constexpr int kArtccMax = 12;
constexpr int kStateMax = 2;
} // namespace

FlightShopOptionsDialog::FlightShopOptionsDialog(QWidget* parent)
    : QDialog(parent), artcc_(new QLineEdit(this)), state_(new QLineEdit(this)),
      columnHeadings_(new QCheckBox("Column Headings", this)) {
    setObjectName("flightShopOptionsDialog");
    setWindowTitle("Export in Flight Shop format");
    artcc_->setObjectName("artcc");
    artcc_->setMaxLength(kArtccMax);
    state_->setObjectName("state");
    state_->setMaxLength(kStateMax);
    columnHeadings_->setObjectName("columnHeadings");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow("Default ARTCC (\"Center\"):", artcc_);
    layout->addRow("Default State or Country:", state_);
    layout->addRow(columnHeadings_);
    layout->addRow(buttons);
}

// Reads the widgets at the time of the call. A field left blank gives an empty string, and members
// not asked for here keep their defaults.
FlightShopOptions FlightShopOptionsDialog::options() const {
    FlightShopOptions options;
    options.artcc = ToCoreText(artcc_->text());
    options.state = ToCoreText(state_->text());
    options.columnHeadings = columnHeadings_->isChecked();
    return options;
}

} // namespace kiv
