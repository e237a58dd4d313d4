/*
 * Lets the user edit an aircraft profile through ten line edits. Show writes a profile into the
 * fields and Fields reads them back with range checks, so a value added to the profile needs a
 * line in both. Load and Save each open the settings file anew at the moment they run, and neither
 * touches profile_. The profile the caller gets changes only in accept, once Fields has taken all
 * the values.
 */
#include "app/planwindow/AircraftDataDialog.h"

#include "app/planwindow/LoadAircraftDialog.h"
#include "app/widgets/CoreText.h"
#include "app/widgets/DialogFields.h"
#include "plan/AircraftDataRules.h"
#include "plan/AircraftSettings.h"
#include "plan/PlanDialogLimits.h"
#include "platform/ProfileFile.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv {

namespace {

// The object name lets a field be found with findChild. Qt's default Tab order is the order of
// construction, so the order of the constructor's initialisers also decides how Tab moves: across
// the three speeds first, not down a column.
QLineEdit* Field(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// The fields already exist as children of the dialog; addRow moves them into the group box, which
// then owns them. The member pointers stay valid because the group lives as long as the dialog.
QGroupBox* Column(const char* title, std::initializer_list<std::pair<const char*, QLineEdit*>> rows,
                  QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* form = new QFormLayout(group);
    for (const auto& [label, field] : rows) form->addRow(label, field);
    return group;
}

} // namespace

AircraftDataDialog::AircraftDataDialog(const AircraftProfile& profile, std::string settingsPath,
                                       QWidget* parent)
    : QDialog(parent), settingsPath_(std::move(settingsPath)), profile_(profile),
      craft_(Field("craft", this)), climbSpeed_(Field("climbSpeed", this)),
      cruiseSpeed_(Field("cruiseSpeed", this)), descentSpeed_(Field("descentSpeed", this)),
      climbFuel_(Field("climbFuel", this)), cruiseFuel_(Field("cruiseFuel", this)),
      descentFuel_(Field("descentFuel", this)), climbRate_(Field("climbRate", this)),
      descentRate_(Field("descentRate", this)), cruiseAltitude_(Field("cruiseAltitude", this)) {
    setWindowTitle("Aircraft Data");
    auto* columns = new QHBoxLayout;
    columns->addWidget(Column("Climb",
                              {{"Speed (kts):", climbSpeed_},
                               {"Fuel Consumption:", climbFuel_},
                               {"Rate (fpm):", climbRate_}},
                              this),
                       0, Qt::AlignTop);
    columns->addWidget(Column("Cruise",
                              {{"Speed (kts):", cruiseSpeed_},
                               {"Fuel Consumption:", cruiseFuel_},
                               {"Altitude (ft):", cruiseAltitude_}},
                              this),
                       0, Qt::AlignTop);
    columns->addWidget(Column("Descent",
                              {{"Speed (kts):", descentSpeed_},
                               {"Fuel Consumption:", descentFuel_},
                               {"Rate (fpm):", descentRate_}},
                              this),
                       0, Qt::AlignTop);

    auto* craftRow = new QFormLayout;
    craftRow->addRow("Craft:", craft_);
    auto* load = new QPushButton("Load...", this);
    load->setObjectName("load");
    // A push button in a QDialog is auto-default, so Enter could press it. Turning that off here
    // and for Save leaves Enter to OK.
    load->setAutoDefault(false);
    auto* save = new QPushButton("Save", this);
    save->setObjectName("save");
    save->setAutoDefault(false);
    connect(load, &QPushButton::clicked, this, &AircraftDataDialog::Load);
    connect(save, &QPushButton::clicked, this, &AircraftDataDialog::Save);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // A button with the action role emits neither accepted nor rejected, so Load and Save leave
    // the dialog open.
    buttons->addButton(load, QDialogButtonBox::ActionRole);
    buttons->addButton(save, QDialogButtonBox::ActionRole);
    // accept is virtual, so this connection reaches the override below, with its range checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(craftRow);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    Show(profile);
}

// Replaces whatever was typed and leaves profile_ alone, so an aircraft shown by Load still needs
// OK to become the result.
void AircraftDataDialog::Show(const AircraftProfile& profile) {
    craft_->setText(FromCoreText(profile.name));
    climbSpeed_->setText(QString::number(profile.climbSpeed));
    cruiseSpeed_->setText(QString::number(profile.cruiseSpeed));
    descentSpeed_->setText(QString::number(profile.descentSpeed));
    climbFuel_->setText(RealFieldText(profile.climbFuel));
    cruiseFuel_->setText(RealFieldText(profile.cruiseFuel));
    descentFuel_->setText(RealFieldText(profile.descentFuel));
    climbRate_->setText(QString::number(profile.climbRate));
    descentRate_->setText(QString::number(profile.descentRate));
    cruiseAltitude_->setText(QString::number(profile.cruiseAltitude));
}

// Stops at the first refused value, so the user deals with one field at a time. The name is taken
// as typed, without a check.
std::optional<AircraftProfile> AircraftDataDialog::Fields() {
    AircraftProfile fields;
    fields.name = ToCoreText(craft_->text());
    struct Whole {
        QLineEdit* field;
        int highest;
        int32_t* value;
    };
    // The order of this table is the order of checking. With a refused cruise speed and a refused
    // climb rate, the loop returns at the speed and the rate is not looked at until the next try.
    // The value pointers lead into the local `fields`, which outlives the loop.
    for (const Whole& whole :
         {Whole{climbSpeed_, kMaxAircraftSpeed, &fields.climbSpeed},
          Whole{cruiseSpeed_, kMaxAircraftSpeed, &fields.cruiseSpeed},
          Whole{descentSpeed_, kMaxAircraftSpeed, &fields.descentSpeed},
          Whole{climbRate_, kMaxAircraftRate, &fields.climbRate},
          Whole{descentRate_, kMaxAircraftRate, &fields.descentRate},
          Whole{cruiseAltitude_, kMaxAircraftAltitude, &fields.cruiseAltitude}}) {
        const std::optional<int> value = CheckedInteger(*whole.field, 0, whole.highest);
        if (!value) return std::nullopt;
        *whole.value = *value;
    }
    // The fuel figures are real numbers with their own checker, so they are read after the six
    // whole ones.
    for (const auto& [field, value] :
         {std::pair{climbFuel_, &fields.climbFuel}, std::pair{cruiseFuel_, &fields.cruiseFuel},
          std::pair{descentFuel_, &fields.descentFuel}}) {
        const std::optional<double> fuel = CheckedReal(*field, 0, kMaxAircraftFuel);
        if (!fuel) return std::nullopt;
        *value = *fuel;
    }
    return fields;
}

// The craft name comes from the field, not from profile_, so a name typed but not yet accepted
// counts. Cancelling the inner dialog leaves the fields as they were.
void AircraftDataDialog::Load() {
    ProfileFile settings(settingsPath_);
    const std::string craftName = ToCoreText(craft_->text());
    LoadAircraftDialog dialog(ListAircraftToLoad(settings, craftName), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::optional<std::string> picked = dialog.chosen();
    // The string_view points into `picked`, which must therefore stay alive until the call
    // returns. An accepted dialog may have no choice to give; that is passed on as nullopt
    // together with the craft name.
    Show(LoadChosenAircraft(
        settings, picked ? std::optional<std::string_view>(*picked) : std::nullopt, craftName));
}

// The fields are checked before the settings file is opened, so a refused value writes nothing.
// Save followed by Cancel changes the file but not the profile the caller holds.
void AircraftDataDialog::Save() {
    const std::optional<AircraftProfile> fields = Fields();
    if (!fields) return;
    ProfileFile settings(settingsPath_);
    SaveProfile(settings, *fields);
}

// Returning without calling QDialog::accept keeps exec() running. On success the result must be
// stored before the base call, as the caller reads profile() once exec() returns.
void AircraftDataDialog::accept() {
    const std::optional<AircraftProfile> fields = Fields();
    if (!fields) return;
    profile_ = AcceptAircraftData(*fields);
    QDialog::accept();
}

} // namespace kiv
