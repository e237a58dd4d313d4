#pragma once
// The document's commands that write the navaids for other programs and
// rebuild the program's own airway files: Export to Flight Shop (options,
// then the export with its progress dialog), the XML dump of a compiled
// scenery list (a save dialog, then the dump) and Extract FS200x waypoints
// and routes (from the simulator folder kiv.ini names).

#include "database/KivDoc.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace kiv {

class CMainFrame;
struct MapState;

class ExportCommands : public QObject {
    Q_OBJECT
public:
    ExportCommands(CKivDoc& doc, CMainFrame& frame, MapState& mapState);

    void ExportFlightShop();
    void ExportXml();
    void ExtractFs200x();

    // The save dialog's filters, from the filter text of the dump.
    static QStringList XmlDumpNameFilters();

private:
    CKivDoc& doc_;
    CMainFrame& frame_;
    MapState& mapState_;
};

} // namespace kiv
