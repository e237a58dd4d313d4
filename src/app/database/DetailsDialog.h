#pragma once
// The Details dialog: the details text of one record, with buttons that send
// the record to the flight plan or center the map on it (both closing the
// dialog). Records without a place (dynamic objects and scenery) can do neither.

#include "database/NavaidRecord.h"

#include <QDialog>
#include <functional>

namespace kiv {

class DetailsDialog : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int recordIndex)> sendToPlan;
        std::function<void(int recordIndex)> center;
    };
    // `text` as the core builds it, lines ending in CR LF.
    DetailsDialog(int recordIndex, NavaidType type, const QString& text, Actions actions,
                  QWidget* parent = nullptr);

    int recordIndex() const { return recordIndex_; }

private:
    void Run(const std::function<void(int)>& action);

    int recordIndex_;
    Actions actions_;
};

} // namespace kiv
