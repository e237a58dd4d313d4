#pragma once
// The quick search of the main window's toolbar: a field that lists, as the
// user types, the records whose code or name begins with the text
// (QuickSearchIndex), in a list that drops down below it over the map. Each
// line shows the record's type, code, name and position. Enter or a click on
// a line centers the map on the record; Ctrl+Enter, or "Add to Plan" in the
// list's context menu, adds it to the flight plan. Up and Down choose the
// line, Escape closes the list (and, with the list closed, gives the map the
// focus back). Ctrl+F in the main window puts the focus in the field.
//
// The keys stay with the field while the list is open: the list never takes
// the focus, so typing goes on while it shows.

#include "database/QuickSearchIndex.h"

#include <QWidget>
#include <functional>

class QAction;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kiv {

class CKivDoc;

class QuickSearch : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int recordIndex)> center;
        std::function<void(int recordIndex)> addToPlan;
    };
    // Ctrl+F is heard by `window`, the main window, which the list drops
    // down in while the field is docked there.
    QuickSearch(CKivDoc& doc, Actions actions, QWidget* window);
    ~QuickSearch() override;

    QLineEdit* field() const { return field_; }
    QTreeWidget* matchList() const { return list_; }
    // The record of the list's current line, -1 when there is none.
    int currentRecord() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusField();
    void Refresh();
    void ShowList();
    void PlaceList();
    void MoveCurrent(int rows);
    // Runs `action` on the current line's record; a list of an older
    // database is made afresh instead.
    void Act(const std::function<void(int)>& action);
    void CenterOnCurrent();

    CKivDoc& doc_;
    Actions actions_;
    QuickSearchIndex index_;
    QLineEdit* field_;
    QTreeWidget* list_;
    QAction* addToPlan_;
    QWidget* window_;
};

} // namespace kiv
