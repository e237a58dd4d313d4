/*
 * Shows aircraft names in a list and, after OK or a double click, gives back the chosen one
 * through chosen(). The list itself holds the choice, so chosen() reads it afresh at each call.
 */
#include "app/LoadAircraftDialog.h"

#include "app/CoreText.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace kiv {

LoadAircraftDialog::LoadAircraftDialog(const AircraftProfileList& aircraft, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle("Load Aircraft");
    list_->setObjectName("aircraftList");
    for (const std::string& name : aircraft.names) list_->addItem(FromCoreText(name));
    // A negative index means that no row starts out selected.
    if (aircraft.preselected >= 0) list_->setCurrentRow(aircraft.preselected);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::optional<std::string> LoadAircraftDialog::chosen() const {
    const QListWidgetItem* item = list_->currentItem();
    // A row can be current without being selected, so both are checked; otherwise a name nobody
    // picked could be returned.
    if (item == nullptr || !item->isSelected()) return std::nullopt;
    return ToCoreText(item->text());
}

} // namespace kiv
