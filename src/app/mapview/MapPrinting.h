#pragma once
// Printing the map: one page, drawn by the map's renderer on the printer
// with the print options (no center cross, larger labels, black pens when
// "forceBlackPrinting" is on), the view refitted to the page.

class QPrinter;
class QWidget;

namespace kiv {

class CKivDoc;
struct MapState;

// Draws the map onto one page of the printer (its dialog already answered).
// The window's view is left as it is. False when the printer cannot start.
bool RenderMapPage(QPrinter& printer, const CKivDoc& doc, MapState& state);

// The print dialog with a single page to print, then the page.
void PrintMap(QWidget* parent, const CKivDoc& doc, MapState& state, QPrinter& printer);
// The page in a print preview window, printable from there.
void PreviewMap(QWidget* parent, const CKivDoc& doc, MapState& state, QPrinter& printer);

} // namespace kiv
