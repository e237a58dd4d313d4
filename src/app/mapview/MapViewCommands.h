#pragma once
// The commands that move the map: Zoom In, Zoom Out, Zoom To Fit, Center
// at... and Start with Last View.

#include <string>

class QWidget;

namespace kiv {

class CKivDoc;
class CommandTable;
struct MapState;

void BindMapViewCommands(CommandTable& commands, CKivDoc& doc, MapState& state,
                         QWidget* dialogParent);

} // namespace kiv
