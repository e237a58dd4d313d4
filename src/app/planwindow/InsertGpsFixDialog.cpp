/*
 * Asks for the name and ident of a fix at a fixed position and creates it. The constructor fills
 * both fields from a proposal, and Insert, reached from either confirming button, creates the
 * record, passes it to the shared follow-up and closes the dialog. The caller reads the result
 * from the dialog after exec, which is why the record index is kept in a member.
 */
#include "app/planwindow/InsertGpsFixDialog.h"

#include "app/mapview/MapState.h"
#include "app/planwindow/GpsFixInsertion.h"
#include "app/widgets/CoreText.h"
#include "plan/GpsFix.h"
#include "plan/PlanDialogLimits.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv {

InsertGpsFixDialog::InsertGpsFixDialog(CKivDoc& doc, MapState& state, double lat, double lon,
                                       QWidget* parent)
    : QDialog(parent), doc_(doc), state_(state), lat_(lat), lon_(lon) {
    setObjectName("insertGpsFixDialog");
    setWindowTitle("Insert a GPS fix");
    const GpsFixProposal proposal = ProposeGpsFix(doc, lat, lon);

    name_ = new QLineEdit(this);
    name_->setObjectName("fixName");
    name_->setMaxLength(kMaxFixNameInput);
    name_->setText(FromCoreText(proposal.name));
    ident_ = new QLineEdit(this);
    ident_->setObjectName("fixIdent");
    ident_->setMaxLength(kMaxFixIdentInput);
    ident_->setText(FromCoreText(proposal.ident));
    SetFixFieldTips(*name_, *ident_);

    auto* fields = new QFormLayout;
    fields->addRow("Fix Name:", name_);
    fields->addRow("Fix ID:", ident_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // A button with the action role doesn't emit accepted, so it needs its own clicked connection
    // below.
    sendToPlan_ = buttons->addButton("Send To Plan", QDialogButtonBox::ActionRole);
    sendToPlan_->setObjectName("sendToPlan");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Insert(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(sendToPlan_, &QPushButton::clicked, this, [this] { Insert(true); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void InsertGpsFixDialog::Insert(bool toPlan) {
    // The texts are read at this moment, so edits to the proposal count.
    created_ =
        CreateGpsFix(doc_, lat_, lon_, ToCoreText(name_->text()), ToCoreText(ident_->text()));
    AfterGpsFixCreated(doc_, state_, created_, toPlan);
    accept();
}

int InsertGpsFixAtMapCenter(QWidget* parent, CKivDoc& doc, MapState& state) {
    // Each world shape keeps its center differently, so the flat one asks its box and the globe
    // uses the stored center.
    const Viewport& view = state.viewport;
    const GeoPoint center =
        view.flatWorld ? view.BoxCenter() : GeoPoint{view.centerLat, view.centerLon};
    InsertGpsFixDialog dialog(doc, state, center.lat, center.lon, parent);
    dialog.exec();
    // Cancelling leaves the index at its initial -1, so exec's own result isn't needed.
    return dialog.createdRecord();
}

} // namespace kiv
