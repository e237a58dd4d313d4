#pragma once
// The commands that browse the database in dialogs: Database lists what the
// map shows, Search lists what a search text finds, and the Details dialog of
// one record (also the map's right double-click). From these dialogs a record
// goes to the flight plan or becomes the map's center. The toolbar's quick
// search does the same from its field, and flashes the record it centers on.

#include <QObject>
#include <string>

class QWidget;

namespace kiv {

class CKivDoc;
class CMainFrame;
class MapFlash;
class QuickSearch;
struct MapState;

class DatabaseCommands : public QObject {
    Q_OBJECT
public:
    // Binds the commands in the frame's table and opens the Details dialog
    // for the map through mapState.showDetails.
    DatabaseCommands(CKivDoc& doc, MapState& mapState, CMainFrame& frame);
    ~DatabaseCommands() override;

    // The Database dialog: the records of searchText() when it is not
    // empty, else those the map shows.
    void ShowDatabase();
    // The Search dialog, then the Database dialog of what it finds; the
    // flight plan window's Add does the same.
    void Search();
    // The Details dialog of one record, over `parent` (the main window when null).
    void ShowDetails(int recordIndex, QWidget* parent = nullptr);

    void SendToPlan(int recordIndex);
    // True when the map moved.
    bool Center(int recordIndex);
    // Center, then a flash of the record on the map.
    void CenterAndFlash(int recordIndex);

    QuickSearch* quickSearch() const { return quickSearch_; }
    const MapFlash& mapFlash() const { return *flash_; }

    // Set only while a search's results are listed.
    const std::string& searchText() const { return searchText_; }

private:
    CKivDoc& doc_;
    MapState& mapState_;
    CMainFrame& frame_;
    std::string searchText_;
    QuickSearch* quickSearch_;
    MapFlash* flash_;
};

} // namespace kiv
