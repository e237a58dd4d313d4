/*
 * Lets the user place a fix by heading and distance from a navaid, with fix_ holding the numbers
 * and the widgets showing them. Typing and the arrow buttons both update fix_ first and then call
 * ShowComputed, which copies the derived texts back into the labels and the name. Insert checks
 * the two number fields again before it creates the record, because fields may hold unfinished
 * text while they are being typed. The function at the end turns a drag's end point into the
 * starting course and distance.
 */
#include "app/planwindow/InsertGpsFixFromDialog.h"

#include "app/mapview/MapState.h"
#include "app/planwindow/GpsFixInsertion.h"
#include "app/widgets/CoreText.h"
#include "app/widgets/DialogFields.h"
#include "app/widgets/TextFit.h"
#include "database/DetailsText.h"
#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "plan/PlanDialogLimits.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kiv {

namespace {

// The index must be a valid record. at() throws otherwise, and a negative index becomes a huge
// size_t and throws as well.
const NavaidRecord& Origin(const CKivDoc& doc, int origin) {
    return doc.records.at(static_cast<size_t>(origin));
}

// A pair of arrow buttons beside a field, as a spin control has them.
QWidget* SpinButtons(QWidget* parent, const QString& name, std::function<void(int)> step) {
    // The box is parent to both buttons and context of their connections, so everything here goes
    // when the box does.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto add = [&](Qt::ArrowType arrow, const char* suffix, int steps) {
        auto* button = new QToolButton(box);
        button->setObjectName(name + suffix);
        button->setArrowType(arrow);
        // Holding a button down repeats its click, and so its step.
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        // Each connection keeps its own copy of step, since the parameter is gone by the time a
        // button is clicked.
        QObject::connect(button, &QToolButton::clicked, box, [step, steps] { step(steps); });
        layout->addWidget(button);
    };
    add(Qt::UpArrow, "Up", 1);
    add(Qt::DownArrow, "Down", -1);
    return box;
}

} // namespace

// fix_ is built in the initializer list because the fields below take their first texts from it.
// An origin that isn't in the records throws there, before any widget exists.
InsertGpsFixFromDialog::InsertGpsFixFromDialog(CKivDoc& doc, MapState& state, int origin,
                                               double courseTrue, double distanceNm,
                                               QWidget* parent)
    : QDialog(parent), doc_(doc), state_(state),
      fix_(doc, Origin(doc, origin).lat, Origin(doc, origin).lon, courseTrue, distanceNm) {
    setObjectName("insertGpsFixFromDialog");
    setWindowTitle("Insert a GPS Fix From");

    std::string details;
    BuildDetailsText(doc, origin, details);
    details_ = new QPlainTextEdit(this);
    details_->setObjectName("originDetails");
    details_->setReadOnly(true);
    details_->setPlainText(FromCoreText(details).replace("\r\n", "\n"));
    details_->setLineWrapMode(QPlainTextEdit::NoWrap);
    FitToLines(*details_);

    heading_ = new QLineEdit(RealFieldText(fix_.heading()), this);
    heading_->setObjectName("heading");
    distance_ = new QLineEdit(RealFieldText(fix_.distance()), this);
    distance_->setObjectName("distance");
    reverseHeading_ = new QLabel(this);
    reverseHeading_->setObjectName("reverseHeading");
    latitude_ = new QLabel(this);
    latitude_->setObjectName("latitude");
    longitude_ = new QLabel(this);
    longitude_->setObjectName("longitude");
    name_ = new QLineEdit(this);
    name_->setObjectName("fixName");
    name_->setMaxLength(kMaxFixNameInput);
    ident_ = new QLineEdit(FromCoreText(fix_.ident()), this);
    ident_->setObjectName("fixIdent");
    ident_->setMaxLength(kMaxFixIdentInput);
    SetFixFieldTips(*name_, *ident_);
    heading_->setToolTip(QStringLiteral("True course from the navaid to the fix, in degrees "
                                        "(0 to %1)")
                             .arg(kMaxFixHeading));
    reverseHeading_->setToolTip("True course from the fix back to the navaid, in degrees");
    distance_->setToolTip(QStringLiteral("Distance from the navaid, in nautical miles (0 to %1)")
                              .arg(kMaxFixDistanceNm));
    latitude_->setToolTip("Latitude of the fix");
    longitude_->setToolTip("Longitude of the fix");
    // textEdited fires for the user's typing but not for setText, so the spin methods can rewrite
    // a field without coming back into FieldEdited.
    connect(heading_, &QLineEdit::textEdited, this, [this] { FieldEdited(); });
    connect(distance_, &QLineEdit::textEdited, this, [this] { FieldEdited(); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Heading :", this), 0, 0);
    grid->addWidget(heading_, 0, 1);
    grid->addWidget(SpinButtons(this, "headingSpin", [this](int s) { SpinHeading(s); }), 0, 2);
    grid->addWidget(reverseHeading_, 0, 3);
    grid->addWidget(new QLabel("Distance :", this), 1, 0);
    grid->addWidget(distance_, 1, 1);
    grid->addWidget(SpinButtons(this, "distanceSpin", [this](int s) { SpinDistance(s); }), 1, 2);
    grid->addWidget(latitude_, 2, 1, 1, 3);
    grid->addWidget(longitude_, 3, 1, 1, 3);
    grid->addWidget(new QLabel("Name:", this), 4, 0);
    grid->addWidget(name_, 4, 1, 1, 3);
    grid->addWidget(new QLabel("ID:", this), 5, 0);
    grid->addWidget(ident_, 5, 1, 1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* sendToPlan = buttons->addButton("Send to Plan", QDialogButtonBox::ActionRole);
    sendToPlan->setObjectName("sendToPlan");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Insert(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(sendToPlan, &QPushButton::clicked, this, [this] { Insert(true); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Do you want to insert a GPS fix from:", this));
    layout->addWidget(details_);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // This comes last because it writes to the labels and the name field, which must exist by now;
    // it also gives the name its first text.
    ShowComputed();
}

// Reads both fields whichever one changed, and sets only a number that differs from the one fix_
// holds. With 90 held and the heading field emptied, the heading stays 90 and the shown position
// stays with it.
void InsertGpsFixFromDialog::FieldEdited() {
    // A field that holds no number yet (being typed) leaves the position as it was.
    if (const std::optional<double> heading = ParseRealField(heading_->text()))
        if (*heading != fix_.heading()) fix_.SetHeading(*heading);
    if (const std::optional<double> distance = ParseRealField(distance_->text()))
        if (*distance != fix_.distance()) fix_.SetDistance(*distance);
    ShowComputed();
}

// Takes over the typed text first, so the step starts from what the field shows: 45 typed and one
// step up gives 46. The field is then rewritten from fix_, which replaces the text as it was
// typed.
void InsertGpsFixFromDialog::SpinHeading(int steps) {
    FieldEdited();
    fix_.SpinHeading(steps);
    heading_->setText(RealFieldText(fix_.heading()));
    ShowComputed();
}

// Works as SpinHeading does, and a heading typed meanwhile is taken over too, because FieldEdited
// reads both fields.
void InsertGpsFixFromDialog::SpinDistance(int steps) {
    FieldEdited();
    fix_.SpinDistance(steps);
    distance_->setText(RealFieldText(fix_.distance()));
    ShowComputed();
}

// Overwrites the name as well, so a name typed by hand lasts only until the heading or distance
// next changes. Insert has to save and restore it for that reason.
void InsertGpsFixFromDialog::ShowComputed() {
    reverseHeading_->setText(FromCoreText(fix_.reverseHeadingText()));
    latitude_->setText(FromCoreText(fix_.latitudeText()));
    longitude_->setText(FromCoreText(fix_.longitudeText()));
    name_->setText(FromCoreText(fix_.name()));
}

// Each check that fails returns with the dialog still open and created_ still -1. Both numbers are
// checked before either reaches fix_, so a bad distance doesn't leave a new heading behind.
void InsertGpsFixFromDialog::Insert(bool toPlan) {
    const std::optional<double> heading = CheckedReal(*heading_, 0, kMaxFixHeading);
    if (!heading) return;
    const std::optional<double> distance = CheckedReal(*distance_, 0, kMaxFixDistanceNm);
    if (!distance) return;
    fix_.SetHeading(*heading);
    fix_.SetDistance(*distance);
    // The name typed last wins over the one the fields proposed.
    const QString name = name_->text();
    // Brings the labels in line with the checked numbers, but also replaces the name, which the
    // next line puts back.
    ShowComputed();
    name_->setText(name);
    // The latitude depends on heading and distance together, so it can be tested only once both
    // are set. The user is sent to the distance field to shorten it.
    if (fix_.lat() < -90 || fix_.lat() > 90) {
        QMessageBox::warning(this, "Kiv", "The fix would lie beyond the pole.");
        distance_->setFocus();
        distance_->selectAll();
        return;
    }
    // Uses the saved name, not the one fix_ proposes.
    created_ = fix_.Create(ToCoreText(name), ToCoreText(ident_->text()));
    AfterGpsFixCreated(doc_, state_, created_, toPlan);
    accept();
}

int InsertGpsFixFrom(QWidget* parent, CKivDoc& doc, MapState& state, int origin, double lat,
                     double lon) {
    // An unknown record ends here with -1, before the constructor would throw on the same index.
    const NavaidRecord* from = doc.RecordAt(origin);
    if (from == nullptr) return -1;
    // The leg runs from the navaid to the drag's end, so its course is the outbound one the
    // heading field expects. Its length is in metres and the dialog wants nautical miles: 18520
    // metres become 10.
    const DistanceAndCourse leg = GreatCircleDistanceAndCourse(from->lat, from->lon, lat, lon);
    InsertGpsFixFromDialog dialog(doc, state, origin, leg.course, leg.metres / kMetresPerNm,
                                  parent);
    dialog.exec();
    return dialog.createdRecord();
}

} // namespace kiv
