/*
 * Builds the dialog from the fancy maps' current settings and holds the checked decimation until
 * the caller reads it. A category button opens a nested dialog that works on the same maps object,
 * so a style changed there stands by itself, while the decimation and Show All are only offered to
 * the caller. FollowShowAll() keeps the fields' enabled state in step with the check box, and
 * accept() is the one way out, since the close box leads there too.
 */
#include "app/mapview/MapOptionsDialog.h"

#include "app/mapview/SetMapOptionsDialog.h"
#include "app/widgets/DialogFields.h"
#include "map/FancyMapCategories.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv {

namespace {

// The families of the line categories, by category index / 16.
constexpr const char* kFamilyTitles[] = {"International boundaries", "National boundaries",
                                         "Coasts, islands and lakes", "Rivers and canals"};

} // namespace

MapOptionsDialog::MapOptionsDialog(CFancyMaps& maps, QWidget* parent)
    : QDialog(parent), maps_(maps), decimationField_(new QLineEdit(this)),
      showAll_(new QCheckBox("&Show All", this)), decimation_(maps.settings.decimation) {
    setWindowTitle("Map Options");
    decimationField_->setObjectName("decimation");
    decimationField_->setText(QString::number(maps.settings.decimation));
    showAll_->setObjectName("showAll");
    showAll_->setChecked(maps.settings.showAll);
    connect(showAll_, &QCheckBox::toggled, this, &MapOptionsDialog::FollowShowAll);

    auto* fields = new QFormLayout;
    fields->addRow("&Decimation:", decimationField_);
    fields->addRow(showAll_);

    auto* families = new QGridLayout;
    QVBoxLayout* familyLayouts[std::size(kFamilyTitles)] = {};
    for (size_t f = 0; f < std::size(kFamilyTitles); ++f) {
        auto* group = new QGroupBox(kFamilyTitles[f], this);
        familyLayouts[f] = new QVBoxLayout(group);
        // Two groups to a row: family 2 goes to row 1, column 0.
        families->addWidget(group, static_cast<int>(f / 2), static_cast<int>(f % 2), Qt::AlignTop);
    }
    for (const FancyMapCategoryButton& category : FancyMapCategoryButtons()) {
        auto* button = new QPushButton(category.text, this);
        button->setObjectName(QString("category%1").arg(category.index));
        // Dialog push buttons are auto-default otherwise, and Enter in the decimation field could
        // then press a category button instead of OK.
        button->setAutoDefault(false);
        const size_t family = static_cast<size_t>(category.index / kFancyFamilySize);
        // An index past the last family still gets a button, in the last group; index 35 gives
        // family 2.
        familyLayouts[std::min(family, std::size(kFamilyTitles) - 1)]->addWidget(button);
        const int index = category.index;
        connect(button, &QPushButton::clicked, this, [this, index] {
            SetMapOptionsDialog dialog(maps_, index, this);
            dialog.exec();
        });
        categoryButtons_.push_back(button);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(families);
    layout->addWidget(buttons);
    // The check box was set before its signal was connected and before the buttons existed, so the
    // first state is applied here, once categoryButtons_ is filled.
    FollowShowAll();
}

bool MapOptionsDialog::showAll() const {
    return showAll_->isChecked();
}

void MapOptionsDialog::FollowShowAll() {
    const bool editable = !showAll_->isChecked();
    decimationField_->setEnabled(editable);
    for (QPushButton* button : categoryButtons_) button->setEnabled(editable);
}

void MapOptionsDialog::accept() {
    // A disabled field is still exchanged, as the dialog data exchange does.
    const std::optional<int> value =
        CheckedInteger(*decimationField_, kMinDecimation, kMaxDecimation);
    // A value that fails the check leaves the dialog open and decimation_ as it was, for the close
    // box as well as for OK.
    if (!value) return;
    decimation_ = *value;
    QDialog::accept();
}

} // namespace kiv
