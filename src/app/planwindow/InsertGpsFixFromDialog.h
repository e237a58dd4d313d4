#pragma once
// "Insert a GPS Fix From": a fix at a true heading and a distance from a
// navaid, opened by the map's right drag from the navaid to empty map. The
// heading and the distance can be typed or stepped with their spin buttons
// (a degree, a nautical mile a step); the position, its texts and the name
// follow at once. OK adds the fix, "Send to Plan" adds it to the plan too.

#include "plan/GpsFixFromNavaid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kiv {

class CKivDoc;
struct MapState;

class InsertGpsFixFromDialog : public QDialog {
    Q_OBJECT
public:
    // From record `origin`, `courseTrue` degrees and `distanceNm` to the point.
    InsertGpsFixFromDialog(CKivDoc& doc, MapState& state, int origin, double courseTrue,
                           double distanceNm, QWidget* parent = nullptr);

    int createdRecord() const { return created_; } // -1 before OK or Send to Plan
    const GpsFixFromNavaid& fix() const { return fix_; }

    // Heading spin up (steps > 0) or down; the distance's likewise.
    void SpinHeading(int steps);
    void SpinDistance(int steps);

private:
    void FieldEdited();
    void ShowComputed();
    void Insert(bool toPlan);

    CKivDoc& doc_;
    MapState& state_;
    GpsFixFromNavaid fix_;
    QPlainTextEdit* details_;
    QLineEdit* heading_;
    QLineEdit* distance_;
    QLabel* reverseHeading_;
    QLabel* latitude_;
    QLabel* longitude_;
    QLineEdit* name_;
    QLineEdit* ident_;
    int created_ = -1;
};

// Opens the dialog for a drag from record `origin` to (lat, lon); the record
// made, or -1.
int InsertGpsFixFrom(QWidget* parent, CKivDoc& doc, MapState& state, int origin, double lat,
                     double lon);

} // namespace kiv
