#pragma once
// The Database dialog: one sorted line per record, each carrying its record
// index. Details (or a double-click), Send to Plan and Center act on the
// selected line's record and keep the dialog open; without a selection they
// do nothing. Summarize counts the lines by class.

#include "database/RecordListing.h"

#include <QDialog>
#include <functional>

class QListWidget;

namespace kiv {

class DatabaseDialog : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int recordIndex, QWidget* parent)> showDetails;
        std::function<void(int recordIndex)> sendToPlan;
        std::function<void(int recordIndex)> center;
        std::function<void(const ListCounts& counts)> summarize;
    };
    DatabaseDialog(const RecordListing& listing, Actions actions, QWidget* parent = nullptr);

    // The selected line's record index, or -1.
    int selectedRecord() const;

private:
    void RunOnSelected(const std::function<void(int)>& action);

    QListWidget* list_;
    ListCounts counts_;
    Actions actions_;
};

} // namespace kiv
