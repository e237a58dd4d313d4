/*
 * Binds the map-moving commands to closures that act on the shared viewport, each fit or zoom
 * command with a second closure that says when its menu item is enabled. The closures keep
 * references to the document and the state, so both must outlive the bindings. Start with Last
 * View works on the settings file instead, with its check mark held in memory.
 */
#include "app/mapview/MapViewCommands.h"

#include "app/mapview/CenterMapAtDialog.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "app/shell/CommandTable.h"
#include "database/KivDoc.h"
#include "database/RecordByIdent.h"
#include "map/CenterMapAt.h"
#include "map/CenterOnRecord.h"
#include "map/LastView.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"

#include <memory>
#include <string_view>

namespace kiv {

void BindMapViewCommands(CommandTable& commands, CKivDoc& doc, MapState& state,
                         QWidget* dialogParent) {
    using namespace cmd;
    Viewport& view = state.viewport;
    commands.Bind(
        kZoomIn, [&view] { view.ZoomIn(); },
        [&view](CommandUi& ui) { ui.enabled = view.CanZoomIn(); });
    commands.Bind(
        kZoomOut, [&view] { view.ZoomOut(); },
        [&view](CommandUi& ui) { ui.enabled = view.CanZoomOut(); });
    commands.Bind(
        kZoomToFit, [&view, &doc] { view.ZoomToFit(doc.records); },
        [&doc](CommandUi& ui) { ui.enabled = !doc.records.empty(); });
    commands.Bind(kCenterAt, [&view, &doc, dialogParent] {
        const auto identKnown = [&doc](std::string_view ident) {
            return FindRecordByIdent(doc, ident) != kNoRecord;
        };
        CenterMapAtDialog dialog(OpenCenterMapAt(view), identKnown, dialogParent);
        if (dialog.exec() != QDialog::Accepted) return;
        const CenterMapAtValues& values = dialog.values();
        if (values.use == CenterMapAtUse::Ident) {
            // The dialog hands back only the ident's text, so the record is looked up again; if
            // there is none, the view stays where it is.
            const int record = FindRecordByIdent(doc, values.ident);
            if (const NavaidRecord* found = doc.RecordAt(record)) CenterOnRecord(view, *found);
            return;
        }
        const GeoPoint target = CenterMapAtTarget(values);
        view.CenterAt(target.lat, target.lon);
    });
    // Read once: the menu asks for the check mark at every idle moment.
    const std::string settings = JoinPath(doc.programDirectory(), kSettingsFileName);
    // Both closures below outlive this function and must see the same flag, hence the shared
    // pointer.
    auto lastView = std::make_shared<bool>(StartWithLastView(ProfileFile(settings)));
    commands.Bind(
        kStartWithLastView,
        [settings, lastView] {
            ProfileFile ini(settings);
            // The flag flips only when the write reports success, so the check mark does not run
            // ahead of the file.
            if (SetStartWithLastView(ini, !*lastView)) *lastView = !*lastView;
        },
        [lastView](CommandUi& ui) { ui.checked = *lastView; });
}

} // namespace kiv
