#pragma once
// What both GPS fix dialogs do with a fix once it is in the database, and
// the commands that open them: Insert GPS Fix of the main menu and the map's
// right drag from a navaid.

class QLineEdit;
class QWidget;

namespace kiv {

class CKivDoc;
class CommandTable;
struct MapState;

// The fix goes into the flight plan when asked (after the plan window's
// selected row while it is open), and the map draws afresh.
void AfterGpsFixCreated(CKivDoc& doc, MapState& state, int recordIndex, bool toPlan);

// The tool tips of the name and ident fields both dialogs have: how long
// they may be and what an empty one becomes.
void SetFixFieldTips(QLineEdit& name, QLineEdit& ident);

// Binds Insert GPS Fix and gives the map its "Insert a GPS Fix From" hook.
void BindGpsFixCommands(CommandTable& commands, CKivDoc& doc, MapState& state,
                        QWidget* dialogParent);

} // namespace kiv
