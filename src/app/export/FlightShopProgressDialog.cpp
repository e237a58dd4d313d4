/*
 * Shows one progress bar for each export pass and remembers whether the user cancelled. The dialog
 * does no work and stops none: percentages come in through SetPercent, and cancelling only sets a
 * flag and closes it.
 */
#include "app/export/FlightShopProgressDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>

namespace kiv {

namespace {

QProgressBar* MakeBar(const char* name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    // The range matches percentages, so SetPercent needs no scaling; QProgressBar ignores values
    // outside it.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setMinimumWidth(240);
    return bar;
}

} // namespace

FlightShopProgressDialog::FlightShopProgressDialog(QWidget* parent)
    : QDialog(parent), ndbVor_(MakeBar("ndbVor", this)), runways_(MakeBar("runways", this)),
      airports_(MakeBar("airports", this)) {
    setObjectName("flightShopProgressDialog");
    setWindowTitle("Export Progress");
    setModal(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
    // reject is virtual, so this connection reaches the override below, which sets the flag.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow("NDB, VOR:", ndbVor_);
    layout->addRow("Runways:", runways_);
    layout->addRow("Airports:", airports_);
    layout->addRow(buttons);
}

QProgressBar* FlightShopProgressDialog::Bar(FlightShopPass pass) const {
    switch (pass) {
    case FlightShopPass::NdbVor: return ndbVor_;
    case FlightShopPass::Runways: return runways_;
    // Leaves the switch for the final return, so that each path gives a bar.
    case FlightShopPass::Airports: break;
    }
    return airports_;
}

void FlightShopProgressDialog::SetPercent(FlightShopPass pass, int percent) {
    Bar(pass)->setValue(percent);
}

int FlightShopProgressDialog::percent(FlightShopPass pass) const {
    return Bar(pass)->value();
}

// Escape and the window's close button also arrive here through QDialog, so they count as
// cancelling too.
void FlightShopProgressDialog::reject() {
    cancelled_ = true;
    QDialog::reject();
}

} // namespace kiv
