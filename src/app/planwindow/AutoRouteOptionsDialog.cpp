/*
 * Edits a copy of the auto-route options. The constructor fills the widgets from the copy, accept
 * writes them back into it, and Edit hands it to the caller after OK. The distance is converted on
 * the way in and again on the way out, so the field holds nautical miles throughout.
 */
#include "app/planwindow/AutoRouteOptionsDialog.h"

#include "app/widgets/DialogFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kiv {

namespace {

// Limits on the number as typed, in nautical miles, before it is converted for storing.
constexpr double kLowestDistanceNm = 1;
constexpr double kHighestDistanceNm = 10000;

QCheckBox* Box(const char* text, const char* name, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

// options_ starts as a full copy, so a member without a widget here would come back unchanged.
AutoRouteOptionsDialog::AutoRouteOptionsDialog(const AutoRouteOptions& options, QWidget* parent)
    : QDialog(parent), options_(options), distance_(new QLineEdit(this)),
      vor_(Box("VORs", "planVor", options.planVOR, this)),
      ndb_(Box("NDBs", "planNdb", options.planNDB, this)),
      airport_(Box("Airports", "planAirport", options.planAirport, this)),
      waypoints_(Box("Waypoints", "planWaypoints", options.planWaypoints, this)),
      gpsFixes_(Box("Insert GPS fixes if necessary", "planContinue", options.planContinue, this)) {
    setWindowTitle("Auto-route options");
    distance_->setObjectName("idealDistance");
    distance_->setText(QString::number(IdealDistanceShownNm(options.idealDist)));

    auto* fields = new QFormLayout;
    fields->addRow("Ideal inter-station distance (nm):", distance_);
    auto* group = new QGroupBox("Route using", this);
    auto* types = new QVBoxLayout(group);
    for (QCheckBox* box : {vor_, ndb_, airport_, waypoints_}) types->addWidget(box);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(group);
    layout->addWidget(gpsFixes_);
    layout->addWidget(buttons);
}

// The caller's options are assigned in one step after OK, so they are never half updated.
bool AutoRouteOptionsDialog::Edit(AutoRouteOptions& options, QWidget* parent) {
    AutoRouteOptionsDialog dialog(options, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    options = dialog.options();
    return true;
}

// The distance is checked before any option is written, so a refusal leaves options_ whole and the
// dialog open.
void AutoRouteOptionsDialog::accept() {
    const std::optional<double> nm = CheckedReal(*distance_, kLowestDistanceNm, kHighestDistanceNm);
    if (!nm) return;
    options_.idealDist = IdealDistanceFromNm(*nm);
    options_.planVOR = vor_->isChecked();
    options_.planNDB = ndb_->isChecked();
    options_.planAirport = airport_->isChecked();
    options_.planWaypoints = waypoints_->isChecked();
    options_.planContinue = gpsFixes_->isChecked();
    QDialog::accept();
}

} // namespace kiv
