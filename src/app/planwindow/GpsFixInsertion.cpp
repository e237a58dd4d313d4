/*
 * Connects the two fix dialogs to the program: the bound menu command opens the dialog at the map
 * center, the map's hook opens the one that starts from a navaid. Both dialogs come back here once
 * a fix exists, to add it to the plan if asked and to redraw.
 */
#include "app/planwindow/GpsFixInsertion.h"

#include "app/mapview/MapState.h"
#include "app/planwindow/InsertGpsFixDialog.h"
#include "app/planwindow/InsertGpsFixFromDialog.h"
#include "app/shell/CommandIds.h"
#include "app/shell/CommandTable.h"
#include "plan/PlanDialogLimits.h"

#include <QLineEdit>

namespace kiv {

void AfterGpsFixCreated(CKivDoc& doc, MapState& state, int recordIndex, bool toPlan) {
    // The plan gets the fix before the redraw, so one redraw shows both.
    if (toPlan) state.plan.AddToPlan(doc, recordIndex);
    state.Redraw();
}

void SetFixFieldTips(QLineEdit& name, QLineEdit& ident) {
    name.setToolTip(QStringLiteral("The fix's name, up to %1 characters; left empty, its "
                                   "position in degrees, minutes and seconds")
                        .arg(kMaxFixNameInput));
    ident.setToolTip(QStringLiteral("The fix's identifier, up to %1 characters; left empty, "
                                    "the next free number")
                         .arg(kMaxFixIdentInput));
}

void BindGpsFixCommands(CommandTable& commands, CKivDoc& doc, MapState& state,
                        QWidget* dialogParent) {
    // Both closures hold doc and state by reference, so those must outlive the command table.
    commands.Bind(cmd::kInsertGpsFix, [&doc, &state, dialogParent] {
        InsertGpsFixAtMapCenter(dialogParent, doc, state);
    });
    state.insertGpsFixFrom = [&doc, &state, dialogParent](int record, double lat, double lon) {
        InsertGpsFixFrom(dialogParent, doc, state, record, lat, lon);
    };
}

} // namespace kiv
