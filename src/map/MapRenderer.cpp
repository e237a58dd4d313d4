/*
 * Paints one map picture by walking a constant table that pairs a condition with a painter for
 * each layer. Table order is stacking order, so a later entry covers an earlier one. One frame
 * context, built once per drawing, carries the painter, view, scene and label placer to conditions
 * and painters alike.
 */
#include "map/MapRenderer.h"

#include "map/FancyMaps.h"
#include "map/MapPainters.h"

namespace kiv {

namespace {

// The condition also guards the painter: PaintFlightPlan and PaintFlyToTarget dereference the plan
// and the target without a test of their own.
struct Layer {
    bool (*shown)(const FrameContext&);
    bool (*paint)(const FrameContext&);
};

// For layers without a condition here; the painter may still draw nothing, as PaintWorldOutline
// does for a globe at zoom level 7 or above.
bool Always(const FrameContext&) {
    return true;
}

// The drawing sequence.
constexpr Layer kDrawingSequence[] = {
    {Always, PaintWorldOutline},
    {[](const FrameContext& f) { return f.doc.outlineMapsLoaded != 0 && f.options.showMaps; },
     PaintOutlineMaps},
    {[](const FrameContext& f) {
         return f.scene.fancyMaps && f.scene.fancyMaps->loaded && f.options.showFancyMaps;
     },
     PaintFancyMaps},
    {[](const FrameContext& f) { return f.options.grid; }, PaintGrid},
    {[](const FrameContext& f) { return f.options.airports && f.options.showAirportZones; },
     PaintAirportZones},
    {[](const FrameContext& f) { return f.scene.plan && f.scene.plan->windowOpen; },
     PaintFlightPlan},
    {[](const FrameContext& f) { return f.options.atis; }, PaintAtis},
    {[](const FrameContext& f) { return f.options.waypoints; }, PaintWaypoints},
    {[](const FrameContext& f) { return f.options.routes && !f.options.planDataOnly; },
     PaintRoutes},
    {[](const FrameContext& f) { return f.options.ndb; }, PaintNdbs},
    {[](const FrameContext& f) { return f.options.vor; }, PaintVors},
    {[](const FrameContext& f) { return f.options.ils; }, PaintIls},
    {[](const FrameContext& f) { return f.fullSymbols && f.options.airports; }, PaintRunways},
    {[](const FrameContext& f) { return f.fullSymbols && f.options.airports && f.options.id; },
     PaintAirportNames},
    {[](const FrameContext& f) { return f.fullSymbols && f.options.markers; }, PaintMarkers},
    {Always, PaintGpsFixes},
    {[](const FrameContext& f) { return !f.options.pageTitle.empty(); }, PaintPageTitle},
    {[](const FrameContext& f) { return f.scene.flyToTarget.has_value(); }, PaintFlyToTarget},
    {[](const FrameContext& f) {
         return f.scene.flightTrack && f.scene.flightTrack->loadedTracks > 0;
     },
     PaintFlightTrack},
    {[](const FrameContext& f) { return !f.scene.printing; }, PaintCenterCross},
};

} // namespace

DrawResult MapRenderer::Draw(QPainter& painter, const Viewport& view, const MapScene& scene) {
    painter.save();
    labels_.Reset(view.drawWidth, view.drawHeight);
    const FrameContext frame(painter, view, scene, labels_, fancyPicture_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    // PaintWorldOutline sets neither pen nor brush and relies on these two.
    painter.setPen(frame.pens.black);
    painter.setBrush(Qt::white);
    // Comes before the clip because it fills the whole device, which may be larger than the view's
    // drawing area.
    PaintWhitePage(frame);
    painter.setClipRect(0, 0, view.drawWidth, view.drawHeight);
    painter.setFont(frame.labelFont);
    DrawResult result = DrawResult::Completed;
    for (const Layer& layer : kDrawingSequence)
        if (layer.shown(frame) && !layer.paint(frame)) {
            // Layers painted so far stay on the surface; the rest, center cross included, are
            // missing.
            result = DrawResult::Abandoned;
            break;
        }
    // Reached after a break too, which keeps save and restore paired; returning from inside the
    // loop would leave the clip and font set.
    labels_.Reset(view.drawWidth, view.drawHeight);
    painter.restore();
    return result;
}

} // namespace kiv
