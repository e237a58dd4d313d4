#pragma once
// Printing the flight plan: the ruled table of legs over as many pages as
// it takes, through the print dialog or the print preview. The plan window's
// Print command calls PrintPlan; nothing happens for fewer than two rows.

class QPrinter;
class QWidget;

namespace kiv {

class CKivDoc;
class PlanTable;

// Draws every page of the table onto the printer (its print dialog already
// answered). False when the printer cannot start or the table has no leg.
bool RenderPlanPages(QPrinter& printer, CKivDoc& doc, const PlanTable& table);

// The print dialog (no page range, no selection; printing to a PDF file
// stays, being the one printer many systems have),
// then the pages; a cancelled dialog prints nothing.
void PrintPlan(QWidget* parent, CKivDoc& doc, const PlanTable& table, QPrinter& printer);
// The pages in a print preview window, printable from there.
void PreviewPlan(QWidget* parent, CKivDoc& doc, const PlanTable& table, QPrinter& printer);

} // namespace kiv
