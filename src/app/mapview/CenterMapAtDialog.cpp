/*
 * Asks for a new map centre as decimal degrees, as degrees, minutes and seconds, or as an ident.
 * The constructor fills the fields from the initial values and lays them out in three groups, each
 * with a radio button. OK and a double click on a radio button both end in accept, which closes
 * the dialog only if ReadFields succeeds. ReadFields gathers the entries in a local copy and has
 * ReadIdent look at the ident last, so values_ changes as a whole or not at all.
 */
#include "app/mapview/CenterMapAtDialog.h"

#include "app/widgets/CoreText.h"
#include "app/widgets/DialogFields.h"
#include "platform/CLocaleText.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace kiv {

namespace {

QString Rounded(double value, int decimals) {
    return QString::fromStdString(RoundedNumberText(value, decimals));
}

} // namespace

CenterMapAtDialog::CenterMapAtDialog(const CenterMapAtValues& initial, IdentKnown identKnown,
                                     QWidget* parent)
    : QDialog(parent), values_(initial), identKnown_(std::move(identKnown)) {
    setObjectName("centerMapAtDialog");
    setWindowTitle("Center Map At");

    // The radio buttons are made before the fields, because AddField connects each field to its
    // button.
    useDecimal_ = AddChoice("useDecimal", "Use &decimal degrees");
    useDms_ = AddChoice("useDms", "Use D&MS degrees");
    useIdent_ = AddChoice("useIdent", "Use &ident or ICAO code");
    // Indexed by the value of initial.use, so the order here must match that of CenterMapAtUse.
    QRadioButton* chosen[] = {useDecimal_, useDms_, useIdent_};
    chosen[static_cast<int>(initial.use)]->setChecked(true);

    // Six decimals of a degree are about 0.11 m of latitude, and two decimals of a second, used
    // below, about 0.3 m, so the rounding does not visibly move the centre.
    latitude_ = AddField("latitude", Rounded(initial.decimal.lat, 6), useDecimal_);
    longitude_ = AddField("longitude", Rounded(initial.decimal.lon, 6), useDecimal_);
    const DmsFields& lat = initial.latitudeDms;
    const DmsFields& lon = initial.longitudeDms;
    latDegrees_ = AddField("latDegrees", QString::number(lat.degrees), useDms_);
    latMinutes_ = AddField("latMinutes", QString::number(lat.minutes), useDms_);
    latSeconds_ = AddField("latSeconds", Rounded(lat.seconds, 2), useDms_);
    lonDegrees_ = AddField("lonDegrees", QString::number(lon.degrees), useDms_);
    lonMinutes_ = AddField("lonMinutes", QString::number(lon.minutes), useDms_);
    lonSeconds_ = AddField("lonSeconds", Rounded(lon.seconds, 2), useDms_);
    ident_ = AddField("ident", QString::fromStdString(initial.ident), useIdent_);

    auto* decimal = new QGroupBox("Decimal degrees", this);
    auto* decimalGrid = new QGridLayout(decimal);
    // Labels made without a parent belong to the group box once its layout has taken them.
    decimalGrid->addWidget(new QLabel("Latitude:"), 0, 0);
    decimalGrid->addWidget(latitude_, 0, 1);
    decimalGrid->addWidget(new QLabel("Longitude:"), 1, 0);
    decimalGrid->addWidget(longitude_, 1, 1);
    decimalGrid->addWidget(useDecimal_, 2, 0, 1, 2);

    auto* dms = new QGroupBox("DMS degrees", this);
    auto* dmsGrid = new QGridLayout(dms);
    dmsGrid->addWidget(new QLabel("Degrees"), 0, 1);
    dmsGrid->addWidget(new QLabel("Minutes"), 0, 2);
    dmsGrid->addWidget(new QLabel("Seconds"), 0, 3);
    dmsGrid->addWidget(new QLabel("Latitude:"), 1, 0);
    dmsGrid->addWidget(latDegrees_, 1, 1);
    dmsGrid->addWidget(latMinutes_, 1, 2);
    dmsGrid->addWidget(latSeconds_, 1, 3);
    dmsGrid->addWidget(new QLabel("Longitude:"), 2, 0);
    dmsGrid->addWidget(lonDegrees_, 2, 1);
    dmsGrid->addWidget(lonMinutes_, 2, 2);
    dmsGrid->addWidget(lonSeconds_, 2, 3);
    dmsGrid->addWidget(useDms_, 3, 0, 1, 4);

    auto* byIdent = new QGroupBox("Navaid or airport", this);
    auto* identGrid = new QGridLayout(byIdent);
    identGrid->addWidget(new QLabel("Ident or ICAO code:"), 0, 0);
    identGrid->addWidget(ident_, 0, 1);
    identGrid->addWidget(useIdent_, 1, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK runs the override with its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(decimal);
    layout->addWidget(dms);
    layout->addWidget(byIdent);
    layout->addWidget(buttons);
}

QRadioButton* CenterMapAtDialog::AddChoice(const char* name, const char* text) {
    auto* choice = new QRadioButton(text, this);
    choice->setObjectName(name);
    // A radio button has no double-click signal, so the dialog watches its events in eventFilter.
    choice->installEventFilter(this);
    return choice;
}

QLineEdit* CenterMapAtDialog::AddField(const char* name, const QString& text,
                                       QRadioButton* choice) {
    auto* field = new QLineEdit(text, this);
    field->setObjectName(name);
    // textEdited reports only what the user types; a setText from code would not check the button.
    connect(field, &QLineEdit::textEdited, choice, [choice] { choice->setChecked(true); });
    return field;
}

bool CenterMapAtDialog::eventFilter(QObject* watched, QEvent* event) {
    // The test for the three buttons also makes the cast below valid. The button is checked before
    // accept, since ReadFields looks at the buttons. If a field is refused, the dialog stays open
    // with the button checked.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == useDecimal_ || watched == useDms_ || watched == useIdent_)) {
        static_cast<QRadioButton*>(watched)->setChecked(true);
        accept();
        // The event ends here and does not reach the button itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CenterMapAtDialog::ReadFields() {
    // Every field is checked, in the order of the dialog, whichever group is chosen.
    CenterMapAtValues v;
    v.use = useIdent_->isChecked() ? CenterMapAtUse::Ident
            : useDms_->isChecked() ? CenterMapAtUse::Dms
                                   : CenterMapAtUse::Decimal;
    // Copies a checked value into its place and tells whether there was one, so that the checks
    // can be chained with &&.
    const auto into = [](const auto& checked, auto& out) {
        if (checked) out = *checked;
        return checked.has_value();
    };
    // The degree fields of the DMS group hold whole numbers, so they need the limits as integers.
    constexpr int maxLat = static_cast<int>(kCenterAtMaxLatitude);
    constexpr int maxLon = static_cast<int>(kCenterAtMaxLongitude);
    // The chain stops at the first refused field, so later ones are not looked at in that attempt.
    // Minutes and seconds start at 0; a sign can only be given with the degrees.
    const bool read =
        into(CheckedReal(*latitude_, -kCenterAtMaxLatitude, kCenterAtMaxLatitude), v.decimal.lat) &&
        into(CheckedReal(*longitude_, -kCenterAtMaxLongitude, kCenterAtMaxLongitude),
             v.decimal.lon) &&
        into(CheckedInteger(*latDegrees_, -maxLat, maxLat), v.latitudeDms.degrees) &&
        into(CheckedInteger(*latMinutes_, 0, kCenterAtMaxMinutes), v.latitudeDms.minutes) &&
        into(CheckedReal(*latSeconds_, 0, kCenterAtMaxSeconds), v.latitudeDms.seconds) &&
        into(CheckedInteger(*lonDegrees_, -maxLon, maxLon), v.longitudeDms.degrees) &&
        into(CheckedInteger(*lonMinutes_, 0, kCenterAtMaxMinutes), v.longitudeDms.minutes) &&
        into(CheckedReal(*lonSeconds_, 0, kCenterAtMaxSeconds), v.longitudeDms.seconds) &&
        ReadIdent(v);
    // After a refusal the partly filled v is dropped and values_ keeps its former content.
    if (read) values_ = v;
    return read;
}

// The ident is checked only when it is chosen: an empty field is no fault otherwise.
bool CenterMapAtDialog::ReadIdent(CenterMapAtValues& v) {
    // The trimmed text is stored even when another way was chosen, so it is not lost from the
    // result.
    v.ident = ToCoreText(ident_->text().trimmed());
    // identKnown_ is tested before it is called, as an empty callback cannot be. Without a
    // callback no ident passes.
    if (v.use != CenterMapAtUse::Ident || (identKnown_ && identKnown_(v.ident))) return true;
    QMessageBox::warning(this, windowTitle(),
                         v.ident.empty()
                             ? QStringLiteral("Please enter an ident or ICAO code.")
                             : QStringLiteral("No navaid or airport has the ident or ICAO code %1.")
                                   .arg(FromCoreText(v.ident)));
    // The text is selected, so that typing replaces the refused ident at once.
    ident_->setFocus();
    ident_->selectAll();
    return false;
}

void CenterMapAtDialog::accept() {
    if (ReadFields()) QDialog::accept();
}

} // namespace kiv
