#include "app/mapview/CenterMapAtDialog.h"

#include "app/widgets/DialogFields.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kiv {

CenterMapAtDialog::CenterMapAtDialog(const CenterMapAtValues& initial, QWidget* parent)
    : QDialog(parent), values_(initial) {
    setObjectName("centerMapAtDialog");
    setWindowTitle("Center Map At");

    useDecimal_ = new QRadioButton("Use &decimal degrees", this);
    useDecimal_->setObjectName("useDecimal");
    useDms_ = new QRadioButton("Use D&MS degrees", this);
    useDms_->setObjectName("useDms");
    (initial.useDms ? useDms_ : useDecimal_)->setChecked(true);
    useDecimal_->installEventFilter(this);
    useDms_->installEventFilter(this);

    latitude_ = AddField("latitude", RealFieldText(initial.decimal.lat), false);
    longitude_ = AddField("longitude", RealFieldText(initial.decimal.lon), false);
    const DmsFields& lat = initial.latitudeDms;
    const DmsFields& lon = initial.longitudeDms;
    latDegrees_ = AddField("latDegrees", QString::number(lat.degrees), true);
    latMinutes_ = AddField("latMinutes", QString::number(lat.minutes), true);
    latSeconds_ = AddField("latSeconds", RealFieldText(lat.seconds), true);
    lonDegrees_ = AddField("lonDegrees", QString::number(lon.degrees), true);
    lonMinutes_ = AddField("lonMinutes", QString::number(lon.minutes), true);
    lonSeconds_ = AddField("lonSeconds", RealFieldText(lon.seconds), true);

    auto* decimal = new QGroupBox("Decimal degrees", this);
    auto* decimalGrid = new QGridLayout(decimal);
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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(decimal);
    layout->addWidget(dms);
    layout->addWidget(buttons);
}

QLineEdit* CenterMapAtDialog::AddField(const char* name, const QString& text, bool dms) {
    auto* field = new QLineEdit(text, this);
    field->setObjectName(name);
    connect(field, &QLineEdit::textEdited, this,
            [this, dms] { (dms ? useDms_ : useDecimal_)->setChecked(true); });
    return field;
}

bool CenterMapAtDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == useDecimal_ || watched == useDms_)) {
        static_cast<QRadioButton*>(watched)->setChecked(true);
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CenterMapAtDialog::ReadFields() {
    // Every field is checked, in the order of the dialog, whichever group is chosen.
    CenterMapAtValues v;
    v.useDms = useDms_->isChecked();
    const auto into = [](const auto& checked, auto& out) {
        if (checked) out = *checked;
        return checked.has_value();
    };
    constexpr int maxLat = static_cast<int>(kCenterAtMaxLatitude);
    constexpr int maxLon = static_cast<int>(kCenterAtMaxLongitude);
    const bool read =
        into(CheckedReal(*latitude_, -kCenterAtMaxLatitude, kCenterAtMaxLatitude), v.decimal.lat) &&
        into(CheckedReal(*longitude_, -kCenterAtMaxLongitude, kCenterAtMaxLongitude),
             v.decimal.lon) &&
        into(CheckedInteger(*latDegrees_, -maxLat, maxLat), v.latitudeDms.degrees) &&
        into(CheckedInteger(*latMinutes_, 0, kCenterAtMaxMinutes), v.latitudeDms.minutes) &&
        into(CheckedReal(*latSeconds_, 0, kCenterAtMaxSeconds), v.latitudeDms.seconds) &&
        into(CheckedInteger(*lonDegrees_, -maxLon, maxLon), v.longitudeDms.degrees) &&
        into(CheckedInteger(*lonMinutes_, 0, kCenterAtMaxMinutes), v.longitudeDms.minutes) &&
        into(CheckedReal(*lonSeconds_, 0, kCenterAtMaxSeconds), v.longitudeDms.seconds);
    if (read) values_ = v;
    return read;
}

void CenterMapAtDialog::accept() {
    if (ReadFields()) QDialog::accept();
}

} // namespace kiv
