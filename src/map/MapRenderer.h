#pragma once
// Draws the whole map onto any QPainter (the window's back buffer, a printer
// page, an image for kivtool render), layer by layer in the fixed drawing
// order. The view must already be fitted to the surface (Viewport::
// TakeSurfaceSize); the renderer only draws what the view and the scene say.

#include "map/LabelPlacer.h"
#include "map/MapScene.h"
#include "map/Viewport.h"

#include <QImage>
#include <QPainter>

namespace kiv {

enum class DrawResult {
    Completed,
    Abandoned, // scene.abandonRequested said so: the view changed, draw afresh
};

class MapRenderer {
public:
    // The painter's state is as it was afterwards, whichever way the drawing ends.
    DrawResult Draw(QPainter& painter, const Viewport& view, const MapScene& scene);

private:
    LabelPlacer labels_; // kept from drawing to drawing for its memory only
    QImage fancyPicture_;
};

} // namespace kiv
