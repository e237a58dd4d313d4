/*
 * Binds printing, preview and page setup to one high-resolution printer object, so what the setup
 * dialog changes is there for the next print or preview.
 */
#include "app/mapview/PrintCommands.h"

#include "app/mapview/MapPrinting.h"
#include "app/shell/CommandIds.h"
#include "app/shell/CommandTable.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace kiv {

PrintCommands::PrintCommands(CommandTable& commands, const CKivDoc& doc, MapState& state,
                             QWidget* dialogParent)
    : QObject(dialogParent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    commands.Bind(cmd::kFilePrint, [this, &doc, &state, dialogParent] {
        PrintMap(dialogParent, doc, state, *printer_);
    });
    commands.Bind(cmd::kFilePrintPreview, [this, &doc, &state, dialogParent] {
        PreviewMap(dialogParent, doc, state, *printer_);
    });
    commands.Bind(cmd::kFilePrintSetup, [this, dialogParent] {
        QPageSetupDialog dialog(printer_.get(), dialogParent);
        dialog.exec();
    });
}

// Defined here because deleting the printer needs the full QPrinter type, which the header only
// declares.
PrintCommands::~PrintCommands() = default;

} // namespace kiv
