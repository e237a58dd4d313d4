/*
 * Lets the user edit a wind's speed and direction as text and choose whether it goes to one
 * waypoint or to all. The constructor fills the fields from the start values, and accept checks
 * both before it stores them and closes. Until then, and after Cancel, the stored wind is the one
 * the dialog started with.
 */
#include "app/planwindow/WindDialog.h"

#include "app/widgets/DialogFields.h"
#include "plan/PlanDialogLimits.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kiv {

WindDialog::WindDialog(const WindDialogStart& start, QWidget* parent)
    : QDialog(parent), speed_(new QLineEdit(this)), direction_(new QLineEdit(this)),
      setAll_(new QCheckBox("&Set all waypoints", this)), wind_(start.wind) {
    setWindowTitle("Wind");
    speed_->setObjectName("windSpeed");
    direction_->setObjectName("windDirection");
    setAll_->setObjectName("setAll");
    speed_->setText(QString::number(start.wind.speed));
    direction_->setText(QString::number(start.wind.direction));
    // With setAllForced the box starts ticked and greyed, so the user can't clear it; otherwise it
    // starts clear.
    setAll_->setChecked(start.setAllForced);
    setAll_->setEnabled(!start.setAllForced);
    speed_->setToolTip(QStringLiteral("Wind speed in knots (0 to %1)").arg(kMaxWindValue));
    direction_->setToolTip(QStringLiteral("Direction the wind blows from, in degrees true "
                                          "(0 to %1)")
                               .arg(kMaxWindValue));

    auto* fields = new QFormLayout;
    fields->addRow("Speed:", speed_);
    fields->addRow("Direction:", direction_);
    // The rows must exist by now, since addRow makes the labels that labelForField looks up.
    for (QLineEdit* field : {speed_, direction_})
        fields->labelForField(field)->setToolTip(field->toolTip());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(setAll_);
    layout->addWidget(buttons);
}

bool WindDialog::setAll() const {
    return setAll_->isChecked();
}

// A field that yields no number leaves the dialog open. wind_ is written only once both pass, so
// it never mixes a new speed with an old direction.
void WindDialog::accept() {
    const std::optional<int> speed = CheckedInteger(*speed_, 0, kMaxWindValue);
    if (!speed) return;
    const std::optional<int> direction = CheckedInteger(*direction_, 0, kMaxWindValue);
    if (!direction) return;
    wind_ = WindEntry{*speed, *direction};
    QDialog::accept();
}

} // namespace kiv
