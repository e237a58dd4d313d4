/*
 * Prints the leg table, either through the print dialog or in a preview. Both ways end in
 * RenderPlanPages, which measures the text with the print font, has the legs laid out into pages
 * and draws them. Measuring, layout and drawing all use printer units; the painter's scale alone
 * converts them to device pixels.
 */
#include "app/planwindow/PlanPrinting.h"

#include "plan/PlanPrintConstants.h"
#include "plan/PlanPrintLayout.h"
#include "plan/PlanTable.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <cmath>

namespace kiv {

namespace {

// The rules' pen, in printer units (about a fifth of a millimetre).
constexpr int kRuleWidth = 10;

QFont PrintFont() {
    QFont font(kPlanPrintFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferQuality);
    // Pixels of the painter's coordinates: printer units once it is scaled.
    font.setPixelSize(kPrintFontHeight);
    return font;
}

void PreparePrinter(QPrinter& printer) {
    printer.setDocName(kPlanPrintDocumentName);
}

} // namespace

bool RenderPlanPages(QPrinter& printer, CKivDoc& doc, const PlanTable& table) {
    // One row makes no leg, so there is nothing to print.
    if (table.RowCount() < 2) return false;
    PreparePrinter(printer);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // At 600 dots per inch the scale becomes 600 / kPrintUnitsPerInch, so that many units cover
    // 600 pixels, one inch on any printer.
    const double unitsPerPixel = kPrintUnitsPerInch / static_cast<double>(printer.resolution());
    painter.scale(1 / unitsPerPixel, 1 / unitsPerPixel);
    const QFont font = PrintFont();
    painter.setFont(font);
    // The font's pixel size is meant in printer units and the metrics know nothing of the
    // painter's scale, so what they measure is in units too.
    const QFontMetricsF metrics(font, &printer);
    const int lineHeight = static_cast<int>(std::ceil(metrics.height() + metrics.leading()));
    const double ascent = metrics.ascent();
    // The device reports pixels: 6600 of them at 600 dots per inch are 11 inches, turned into
    // units here for the layout.
    const int pageHeight = static_cast<int>(painter.device()->height() * unitsPerPixel);

    const std::vector<PrintedLeg> legs = BuildPrintedLegs(doc, table);
    // Widths are rounded up so that a column isn't narrower than its text.
    const std::array<int, kPrintColumnCount> widths =
        PrintColumnWidths(doc, table, legs, [&metrics](std::string_view text) {
            return static_cast<int>(std::ceil(
                metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())))));
        });
    const std::vector<PrintedPage> pages = LayOutPlanPages(legs, widths, lineHeight, pageHeight);

    painter.setPen(QPen(Qt::black, kRuleWidth));
    // begin has already opened the first page, so a new one is started only from the second on.
    for (size_t p = 0; p < pages.size(); ++p) {
        // Errors of the driver are not looked at: the pages go out as they can.
        if (p > 0) printer.newPage();
        // drawText takes the baseline, so the ascent is added to place the text's top at y: a y of
        // -100 with an ascent of 30 draws at 130. Lines need just the sign turned.
        const PrintedPage& page = pages[p];
        // The layout's y grows upwards from the top of the printable area.
        for (const PrintedText& text : page.texts)
            painter.drawText(QPointF(text.x, -text.y + ascent), QString::fromStdString(text.text));
        for (const PrintedLine& line : page.lines)
            painter.drawLine(QPointF(line.x1, -line.y1), QPointF(line.x2, -line.y2));
    }
    return painter.end();
}

void PrintPlan(QWidget* parent, CKivDoc& doc, const PlanTable& table, QPrinter& printer) {
    if (table.RowCount() < 2) return;
    PreparePrinter(printer);
    QPrintDialog dialog(&printer, parent);
    // RenderPlanPages puts out the whole plan and reads no page range, so the dialog doesn't offer
    // these choices.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted || !printer.isValid()) return;
    RenderPlanPages(printer, doc, table);
}

void PreviewPlan(QWidget* parent, CKivDoc& doc, const PlanTable& table, QPrinter& printer) {
    if (table.RowCount() < 2) return;
    PreparePrinter(printer);
    QPrintPreviewDialog preview(&printer, parent);
    // The preview asks for painting again when the page setup changes, and each time the plan is
    // laid out anew for that page height. The captured references hold because exec blocks until
    // the preview closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&doc, &table](QPrinter* target) { RenderPlanPages(*target, doc, table); });
    preview.exec();
}

} // namespace kiv
