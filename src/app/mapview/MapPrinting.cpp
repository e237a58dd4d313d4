#include "app/mapview/MapPrinting.h"

#include "app/mapview/MapState.h"
#include "app/mapview/PlanDrawingOf.h"
#include "map/MapRenderer.h"
#include "map/MapScene.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kiv {

namespace {

// The map is drawn in pixels of this size on paper whatever the printer's
// resolution, so that its symbols and its three-times labels keep the
// proportions they were made for.
constexpr double kMapDotsPerInch = 300;

} // namespace

bool RenderMapPage(QPrinter& printer, const CKivDoc& doc, MapState& state) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double scale = printer.resolution() / kMapDotsPerInch;
    const int width = static_cast<int>(painter.device()->width() / scale);
    const int height = static_cast<int>(painter.device()->height() / scale);
    painter.scale(scale, scale);

    // A copy fitted to the page: the window keeps its own fit.
    Viewport page = state.viewport;
    page.hooks = {};
    page.TakeSurfaceSize(width, height, true);

    const PlanDrawing plan = PlanDrawingOf(state.plan);
    MapScene scene(doc, state.options);
    scene.plan = &plan;
    scene.fancyMaps = &state.fancyMaps;
    scene.flightTrack = &state.flightTrack;
    scene.printing = true;
    MapRenderer renderer;
    renderer.Draw(painter, page, scene);
    return painter.end();
}

void PrintMap(QWidget* parent, const CKivDoc& doc, MapState& state, QPrinter& printer) {
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted || !printer.isValid()) return;
    RenderMapPage(printer, doc, state);
}

void PreviewMap(QWidget* parent, const CKivDoc& doc, MapState& state, QPrinter& printer) {
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&doc, &state](QPrinter* target) { RenderMapPage(*target, doc, state); });
    preview.exec();
}

} // namespace kiv
