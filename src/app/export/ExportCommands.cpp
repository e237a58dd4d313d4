/*
 * Binds three menu commands to the core's export functions and collects what each one needs first:
 * options from a dialog, a path from a save dialog or a folder from the settings file. Each
 * handler then keeps a LongWork object alive while the core function runs. Cancelling a dialog
 * returns before any of that work starts.
 */
#include "app/export/ExportCommands.h"

#include "app/export/FlightShopOptionsDialog.h"
#include "app/export/FlightShopProgressDialog.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "app/widgets/CoreText.h"
#include "export/FlightShopExport.h"
#include "export/XmlDump.h"
#include "platform/Files.h"
#include "platform/MapLock.h"
#include "scenery/Fs200xExtraction.h"

#include <QFileDialog>

namespace kiv {

ExportCommands::ExportCommands(CKivDoc& doc, CMainFrame& frame, MapState& mapState)
    : QObject(&frame), doc_(doc), frame_(frame), mapState_(mapState) {
    CommandTable& commands = frame_.commands();
    // The second function decides whether the menu item is enabled: this export needs at least one
    // record, the XML dump a current compiled list.
    commands.Bind(
        cmd::kExportFlightShop, [this] { ExportFlightShop(); },
        [this](CommandUi& ui) { ui.enabled = doc_.recordCount > 0; });
    commands.Bind(
        cmd::kCompiledExport, [this] { ExportXml(); },
        [this](CommandUi& ui) { ui.enabled = doc_.compiledListCurrent != 0; });
    commands.Bind(cmd::kExtractFs200x, [this] { ExtractFs200x(); });
}

void ExportCommands::ExportFlightShop() {
    Notifier& notifier = doc_.notifier();
    notifier.Status(kFlightShopStatus);
    FlightShopOptionsDialog dialog(&frame_);
    if (dialog.exec() != QDialog::Accepted) {
        // The status text was set before the dialog opened, so cancelling has to put it back.
        notifier.Status("Ready");
        return;
    }
    FlightShopOptions options = dialog.options();
    const Viewport& view = mapState_.viewport;
    // Only a flat map passes its edges on; otherwise options.window stays as the dialog returned
    // it.
    if (view.flatWorld)
        options.window = MapWindow{view.viewNorth, view.viewSouth, view.viewEast, view.viewWest};
    CMainFrame::LongWork work(frame_);
    FlightShopProgressDialog progress(&frame_);
    progress.show();
    // The qualifier is needed because the member function of the same name hides the free one.
    kiv::ExportFlightShop(doc_, options, progress);
}

// Splits the text into pairs of description and pattern. For example, "Text (*.txt)|*.txt|All
// (*.*)|*.*||" gives "Text (*.txt)" and "All (*)". The empty parts of the closing bars are
// dropped, and a last description without a pattern is ignored.
QStringList ExportCommands::XmlDumpNameFilters() {
    // "Description (pattern)|pattern|...||": the descriptions already show
    // their patterns; "*.*" is every file, as Windows reads it.
    QStringList filters;
    const QStringList parts = QString(kXmlDumpFilter).split('|', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype open = description.indexOf('(');
        if (open >= 0) description = description.left(open).trimmed();
        QString pattern = parts[i + 1];
        // Qt separates the patterns of one filter with spaces, not semicolons.
        pattern.replace("*.*", "*").replace(';', ' ');
        filters << QString("%1 (%2)").arg(description, pattern);
    }
    return filters;
}

void ExportCommands::ExportXml() {
    QFileDialog dialog(&frame_, "Export", FromCoreText(doc_.programDirectory()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(kXmlDumpExtension);
    dialog.setNameFilters(XmlDumpNameFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = ToCorePath(dialog.selectedFiles().front());
    // A false result from Pump ends the command before the dump starts.
    if (!doc_.notifier().Pump()) return;
    CMainFrame::LongWork work(frame_);
    ExportXmlDump(doc_, path);
}

void ExportCommands::ExtractFs200x() {
    const ProfileFile settings(JoinPath(doc_.programDirectory(), kSettingsFileName));
    const std::string folder = Fs200xFolder(settings);
    {
        CMainFrame::LongWork work(frame_);
        const MapLockHold mapLock;
        ExtractFs200xWaypointsAndRoutes(doc_, folder, mapLock);
    }
    // The block above has ended by now, so mapLock and the LongWork object are gone before the map
    // is redrawn.
    mapState_.Redraw();
}

} // namespace kiv
