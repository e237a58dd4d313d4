/*
 * Connects the commands, the toolbar's quick search and the map to the dialogs that browse the
 * database. Record indexes are what passes between them: a dialog hands one back through a
 * callback, and SendToPlan() or Center() looks it up, changes the plan or the viewport in the
 * shared map state and asks for a redraw. The dialogs are modal and live on the stack, so their
 * callbacks run before the method that opened them returns.
 */
#include "app/database/DatabaseCommands.h"

#include "app/database/DatabaseDialog.h"
#include "app/database/DetailsDialog.h"
#include "app/database/MapFlash.h"
#include "app/database/QuickSearch.h"
#include "app/database/SearchDialog.h"
#include "app/mapview/KivView.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "app/widgets/CoreText.h"
#include "database/DetailsText.h"
#include "database/KivDoc.h"
#include "database/RecordListing.h"
#include "map/CenterOnRecord.h"
#include "map/ViewRecords.h"

#include <QApplication>
#include <QToolBar>

namespace kiv {

// The frame is the parent and so deletes this object. The callbacks bound here capture this and
// need it alive when they run.
DatabaseCommands::DatabaseCommands(CKivDoc& doc, MapState& mapState, CMainFrame& frame)
    : QObject(&frame), doc_(doc), mapState_(mapState), frame_(frame),
      quickSearch_(new QuickSearch(doc,
                                   {[this](int record) { CenterAndFlash(record); },
                                    [this](int record) { SendToPlan(record); }},
                                   &frame)),
      flash_(new MapFlash(mapState.viewport, this)) {
    frame_.commands().Bind(cmd::kDatabase, [this] { ShowDatabase(); });
    frame_.commands().Bind(cmd::kSearch, [this] { Search(); });
    // The map passes no parent widget, so its Details dialog opens over the main window.
    mapState_.showDetails = [this](int recordIndex) { ShowDetails(recordIndex); };
    frame_.toolbar()->addSeparator();
    frame_.toolbar()->addWidget(quickSearch_);
}

DatabaseCommands::~DatabaseCommands() {
    // The map state outlives the frame that owns this.
    mapState_.showDetails = nullptr;
}

void DatabaseCommands::ShowDatabase() {
    std::vector<int> records;
    // The search text chooses the source of the list; everything after this branch is the same for
    // both.
    if (!searchText_.empty()) {
        frame_.SetStatusText("Searching...");
        records = FindSearchMatches(doc_, searchText_);
    } else {
        // Override cursors stack up, so this needs exactly one restore, made before the dialog
        // opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frame_.SetStatusText("Collecting data...");
        records =
            RecordsInView(doc_, mapState_.viewport, mapState_.options, mapState_.plan.planRoute);
        QApplication::restoreOverrideCursor();
    }
    const RecordListing listing = ListRecords(doc_, records);
    frame_.SetStatusText("");

    DatabaseDialog::Actions actions;
    actions.showDetails = [this](int record, QWidget* parent) { ShowDetails(record, parent); };
    actions.sendToPlan = [this](int record) { SendToPlan(record); };
    actions.center = [this](int record) { Center(record); };
    actions.summarize = [this](const ListCounts& counts) {
        doc_.notifier().Message(SummaryText(counts));
    };
    DatabaseDialog dialog(listing, std::move(actions), &frame_);
    dialog.exec();
}

void DatabaseCommands::Search() {
    SearchDialog dialog(&frame_);
    // An empty text must not go on: ShowDatabase() would take it as no search and list the map's
    // records.
    if (dialog.exec() == QDialog::Accepted && !dialog.searchText().isEmpty()) {
        searchText_ = ToCoreText(dialog.searchText());
        ShowDatabase();
    }
    // Cleared only after the Database dialog has closed; left set, it would make the Database
    // command list this search again.
    searchText_.clear();
}

void DatabaseCommands::ShowDetails(int recordIndex, QWidget* parent) {
    const NavaidRecord* shown = doc_.RecordAt(recordIndex);
    // An index without a record opens no dialog.
    if (shown == nullptr) return;
    std::string text;
    BuildDetailsText(doc_, recordIndex, text);
    DetailsDialog::Actions actions;
    actions.sendToPlan = [this](int record) { SendToPlan(record); };
    actions.center = [this](int record) { Center(record); };
    // Over the Database dialog when opened from there, so that closing the details leads back to
    // the list.
    DetailsDialog dialog(recordIndex, shown->type, FromCoreText(text), std::move(actions),
                         parent != nullptr ? parent : &frame_);
    dialog.exec();
}

void DatabaseCommands::SendToPlan(int recordIndex) {
    if (doc_.RecordAt(recordIndex) == nullptr) return;
    // The map is drawn again only when the plan reports that it took the record.
    if (mapState_.plan.AddToPlan(doc_, recordIndex)) mapState_.Redraw();
}

bool DatabaseCommands::Center(int recordIndex) {
    const NavaidRecord* record = doc_.RecordAt(recordIndex);
    // The result tells CenterAndFlash() whether the viewport holds the record's place; after a
    // failure it would flash at the old center.
    if (record == nullptr || !CenterOnRecord(mapState_.viewport, *record)) return false;
    mapState_.Redraw();
    return true;
}

void DatabaseCommands::CenterAndFlash(int recordIndex) {
    // The record is where the map's center now is.
    if (Center(recordIndex))
        flash_->Start(qobject_cast<CKivView*>(frame_.mapView()), mapState_.viewport.centerLat,
                      mapState_.viewport.centerLon);
}

} // namespace kiv
