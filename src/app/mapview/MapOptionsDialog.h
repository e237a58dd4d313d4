#pragma once
// Map Options (151), the fancy maps' dialog: the decimation and Show All,
// and a button per offered line category that opens Set Map Options for it.
// While Show All is on, the decimation and the category buttons are
// disabled. It has only OK; closing it by its close box counts as OK. The
// caller stores the two values (CFancyMaps::ApplyMapOptions) and redraws.

#include "map/FancyMaps.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kiv {

class MapOptionsDialog : public QDialog {
    Q_OBJECT
public:
    MapOptionsDialog(CFancyMaps& maps, QWidget* parent = nullptr);

    int decimation() const { return decimation_; } // after OK
    bool showAll() const;

    void accept() override;
    void reject() override { accept(); }

private:
    void FollowShowAll();

    CFancyMaps& maps_;
    QLineEdit* decimationField_;
    QCheckBox* showAll_;
    QList<QPushButton*> categoryButtons_;
    int decimation_ = 0;
};

} // namespace kiv
