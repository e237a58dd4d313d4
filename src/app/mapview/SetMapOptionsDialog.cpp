/*
 * Edits one category's style through four number fields. The fields are filled from the stored
 * style, the colour chooser reads and writes only the fields, and accept() is the single place
 * where they reach the maps. It checks all four before it stores any, so a style is replaced whole
 * or not at all.
 */
#include "app/mapview/SetMapOptionsDialog.h"

#include "app/widgets/DialogFields.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv {

namespace {

QLineEdit* NumberField(const char* name, int value, QWidget* parent) {
    auto* field = new QLineEdit(QString::number(value), parent);
    field->setObjectName(name);
    return field;
}

// A colour field's number when it is one of 0..255, else `fallback`.
int ColourOr(const QLineEdit* field, int fallback) {
    // Text that is no number leaves isNumber false, so an empty field gives the fallback and not
    // 0; 300 is a number but out of range and gives the fallback too.
    bool isNumber = false;
    const int value = field->text().trimmed().toInt(&isNumber);
    return isNumber && value >= 0 && value <= kMaxColourValue ? value : fallback;
}

} // namespace

SetMapOptionsDialog::SetMapOptionsDialog(CFancyMaps& maps, int categoryIndex, QWidget* parent)
    : QDialog(parent), maps_(maps), index_(categoryIndex) {
    setWindowTitle("Set Map Options");
    // The index is clamped so that one outside the table shows the nearest category's style and
    // does not read past the array.
    const CategoryStyle style =
        maps.settings
            .styles[static_cast<size_t>(std::clamp(categoryIndex, 0, kFancyCategoryCount - 1))];
    zoom_ = NumberField("zoom", style.minMagnification, this);
    red_ = NumberField("red", style.red, this);
    green_ = NumberField("green", style.green, this);
    blue_ = NumberField("blue", style.blue, this);

    auto* magnification = new QGroupBox("Minimum Magnification", this);
    auto* zoomRow = new QFormLayout(magnification);
    zoomRow->addRow("Zoom:", zoom_);

    auto* colour = new QFormLayout;
    colour->addRow("Red:", red_);
    colour->addRow("Green:", green_);
    colour->addRow("Blue:", blue_);
    auto* select = new QPushButton("&Select", this);
    select->setObjectName("select");
    // Keeps Enter in a number field from opening the colour chooser in place of OK.
    select->setAutoDefault(false);
    connect(select, &QPushButton::clicked, this, &SetMapOptionsDialog::ChooseColour);
    colour->addRow(select);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(magnification);
    layout->addLayout(colour);
    layout->addWidget(buttons);
}

void SetMapOptionsDialog::ChooseColour() {
    const CategoryStyle& style =
        maps_.settings.styles[static_cast<size_t>(std::clamp(index_, 0, kFancyCategoryCount - 1))];
    // The chooser starts from what is typed now, not from what is stored; a field that cannot be
    // used falls back to its stored part. With 10, an empty field and 30 typed over a stored 1, 2,
    // 3, it starts at 10, 2, 30.
    const QColor current(ColourOr(red_, style.red), ColourOr(green_, style.green),
                         ColourOr(blue_, style.blue));
    QColorDialog dialog(current, this);
    dialog.setObjectName("colourChooser");
    if (dialog.exec() != QDialog::Accepted) return;
    const QColor chosen = dialog.selectedColor();
    // Only the fields change here; the category keeps its old colour until accept().
    red_->setText(QString::number(chosen.red()));
    green_->setText(QString::number(chosen.green()));
    blue_->setText(QString::number(chosen.blue()));
}

void SetMapOptionsDialog::accept() {
    const std::optional<int> zoom =
        CheckedInteger(*zoom_, kMinMinimumMagnification, kMaxMinimumMagnification);
    if (!zoom) return;
    int colour[3] = {};
    QLineEdit* fields[3] = {red_, green_, blue_};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = CheckedInteger(*fields[i], 0, kMaxColourValue);
        // The first field that fails ends the attempt with the dialog still open and nothing
        // stored.
        if (!value) return;
        colour[i] = *value;
    }
    // The range check above makes the narrowing to uint8_t lossless.
    maps_.SetCategoryStyle(index_, CategoryStyle{*zoom, static_cast<uint8_t>(colour[0]),
                                                 static_cast<uint8_t>(colour[1]),
                                                 static_cast<uint8_t>(colour[2])});
    QDialog::accept();
}

} // namespace kiv
