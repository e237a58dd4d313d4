#pragma once
// "Insert a GPS fix": a fix at a given position (the map center from the
// main menu, or wherever the plan window asks), with the next fix number as
// its ident and its position as its name, both editable. OK adds it to the
// database; "Send To Plan" adds it to the flight plan as well. The number
// shown is used up even when the dialog is cancelled.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kiv {

class CKivDoc;
struct MapState;

class InsertGpsFixDialog : public QDialog {
    Q_OBJECT
public:
    InsertGpsFixDialog(CKivDoc& doc, MapState& state, double lat, double lon,
                       QWidget* parent = nullptr);

    // The record made by OK or "Send To Plan"; -1 before.
    int createdRecord() const { return created_; }

    QLineEdit* nameField() const { return name_; }
    QLineEdit* identField() const { return ident_; }
    QPushButton* sendToPlanButton() const { return sendToPlan_; }

private:
    void Insert(bool toPlan);

    CKivDoc& doc_;
    MapState& state_;
    double lat_, lon_;
    QLineEdit* name_;
    QLineEdit* ident_;
    QPushButton* sendToPlan_;
    int created_ = -1;
};

// The dialog at the map center (the middle of the flat world's box, the
// globe's center); the record made, or -1.
int InsertGpsFixAtMapCenter(QWidget* parent, CKivDoc& doc, MapState& state);

} // namespace kiv
