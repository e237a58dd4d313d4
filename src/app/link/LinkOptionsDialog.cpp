/*
 * Shows the link settings and the simulator endpoint as a form and takes the entries back on OK.
 * The constructor copies both into members and fills the widgets from them. A change of simulator
 * updates endpoint_.kind at once, while the other members wait for accept, which checks the
 * numbers before it stores anything. The results therefore count only after the dialog was
 * accepted.
 */
#include "app/link/LinkOptionsDialog.h"

#include "app/widgets/CoreText.h"
#include "app/widgets/DialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kiv {

namespace {

// As the dialog has room for: one more than the callsign keeps.
constexpr int kCallsignTyped = 30;

// The combo box position indexes both this array and kKindTexts, so a new simulator needs an entry
// at the same place in each.
constexpr SimulatorKind kKinds[] = {SimulatorKind::Bridge, SimulatorKind::Fsim,
                                    SimulatorKind::FlightGear};
constexpr const char* kKindTexts[] = {"FSUIPC bridge", "Simulator substitute", "FlightGear"};

QLineEdit* Field(const char* name, const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

} // namespace

LinkOptionsDialog::LinkOptionsDialog(const LinkSettings& settings, const SimEndpoint& endpoint,
                                     QWidget* parent)
    : QDialog(parent), settings_(settings), endpoint_(endpoint) {
    setWindowTitle("Flight Simulator Link Options");
    auto* layout = new QVBoxLayout(this);
    form_ = new QFormLayout;
    layout->addLayout(form_);
    updateTime_ = Field("linkUpdateTime", RealFieldText(settings.linkUpdateTime), this);
    form_->addRow("Seconds between map updates:", updateTime_);
    flyUpdateTime_ = Field("linkFlyUpdateTime", RealFieldText(settings.linkFlyUpdateTime), this);
    form_->addRow("Seconds between Fly-To updates:", flyUpdateTime_);
    flyMaster_ = AddBox("linkFlyMaster", "Fly-To enables autopilot master", settings.linkFlyMaster);
    flySetMode_ =
        AddBox("linkFlySetMode", "Fly-To enables autopilot heading hold", settings.linkFlySetMode);
    flySetValue_ = AddBox("linkFlySetValue", "Fly-To enables autopilot heading value",
                          settings.linkFlySetValue);
    flyAltMode_ =
        AddBox("linkFlyAltMode", "Fly-To enables autopilot altitude hold", settings.linkFlyAltMode);
    flyAltValue_ = AddBox("linkFlyAltValue", "Fly-To enables autopilot altitude value",
                          settings.linkFlyAltValue);
    network_ = AddBox("enableNetwork", "Enable network connectivity", settings.enableNetwork);
    aiTraffic_ = AddBox("showAiAircraft", "Show FS2002 AI Air Traffic", settings.showAiAircraft);
    callsign_ = Field("callsign", FromCoreText(settings.callsign), this);
    callsign_->setMaxLength(kCallsignTyped);
    form_->addRow("Callsign for link displays:", callsign_);

    simulator_ = new QComboBox(this);
    simulator_->setObjectName("simulator");
    // Filled before the change signal is connected, so that selecting the stored kind leaves the
    // port alone. A kind that is not in the table leaves the first entry selected.
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        simulator_->addItem(kKindTexts[i]);
        if (kKinds[i] == endpoint.kind) simulator_->setCurrentIndex(static_cast<int>(i));
    }
    form_->addRow("Simulator:", simulator_);
    host_ = Field("simHost", FromCoreText(endpoint.host), this);
    form_->addRow("Simulator host:", host_);
    port_ = Field("simPort", QString::number(endpoint.port), this);
    form_->addRow("Simulator port:", port_);
    // A new kind brings its own port unless the user typed one of his own.
    connect(simulator_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        // endpoint_.kind still holds the previous kind here, so the port text is compared with
        // that kind's default. The test must come before the assignment below, or an untouched
        // default would pass for a port the user typed.
        const bool customPort = port_->text() != QString::number(DefaultPort(endpoint_.kind));
        endpoint_.kind = kKinds[index];
        if (!customPort) port_->setText(QString::number(DefaultPort(endpoint_.kind)));
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK reaches the override below and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Adds the box as a row of its own without a label. form_ must exist by then.
QCheckBox* LinkOptionsDialog::AddBox(const char* name, const char* text, bool checked) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setChecked(checked);
    form_->addRow(box);
    return box;
}

void LinkOptionsDialog::accept() {
    // The three numbers are checked before anything is stored: the first bad one returns with the
    // dialog still open and settings_ as it was.
    const std::optional<double> update = CheckedReal(*updateTime_, 0, kMaxLinkSeconds);
    if (!update) return;
    const std::optional<double> flyUpdate = CheckedReal(*flyUpdateTime_, 0, kMaxLinkSeconds);
    if (!flyUpdate) return;
    const std::optional<int> port = CheckedInteger(*port_, 1, 65535);
    if (!port) return;
    settings_.linkUpdateTime = *update;
    settings_.linkFlyUpdateTime = *flyUpdate;
    settings_.linkFlyMaster = flyMaster_->isChecked();
    settings_.linkFlySetMode = flySetMode_->isChecked();
    settings_.linkFlySetValue = flySetValue_->isChecked();
    settings_.linkFlyAltMode = flyAltMode_->isChecked();
    settings_.linkFlyAltValue = flyAltValue_->isChecked();
    settings_.enableNetwork = network_->isChecked();
    settings_.showAiAircraft = aiTraffic_->isChecked();
    settings_.callsign = ToCoreText(callsign_->text());
    // Runs after the last field is in, so that the whole set passes through Sanitized before the
    // caller can read it.
    settings_ = Sanitized(settings_);
    // currentIndex is -1 when nothing is selected; the first kind is taken then.
    endpoint_.kind = kKinds[std::max(0, simulator_->currentIndex())];
    const std::string host = ToCoreText(host_->text().trimmed());
    // A host of nothing but blanks is empty after trimming and becomes the default host.
    endpoint_.host = host.empty() ? kDefaultSimHost : host;
    // The check above limits the port to 1..65535, so the narrowing loses nothing.
    endpoint_.port = static_cast<uint16_t>(*port);
    QDialog::accept();
}

} // namespace kiv
