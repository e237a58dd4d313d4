#pragma once
// Set Map Options (152): the minimum magnification and the colour of one
// fancy-map line category, with "&Select" for the colour chooser. OK, or the
// close box, stores the four values into the category's style at once.

#include "map/FancyMaps.h"

#include <QDialog>

class QLineEdit;

namespace kiv {

class SetMapOptionsDialog : public QDialog {
    Q_OBJECT
public:
    SetMapOptionsDialog(CFancyMaps& maps, int categoryIndex, QWidget* parent = nullptr);

    void accept() override;
    void reject() override { accept(); }

private:
    void ChooseColour();

    CFancyMaps& maps_;
    int index_;
    QLineEdit* zoom_;
    QLineEdit* red_;
    QLineEdit* green_;
    QLineEdit* blue_;
};

} // namespace kiv
