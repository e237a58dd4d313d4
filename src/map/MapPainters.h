#pragma once
// The painters of the map's layers, one per layer, in the order the drawing
// calls them (MapRenderer.cpp). Each draws its layer and returns false only
// when the drawing is to be abandoned.

#include "map/MapFrame.h"

namespace kiv {

// PagePainter.cpp
bool PaintWhitePage(const FrameContext& frame);
bool PaintWorldOutline(const FrameContext& frame);
bool PaintPageTitle(const FrameContext& frame);
bool PaintFlyToTarget(const FrameContext& frame);
bool PaintCenterCross(const FrameContext& frame);

// StrokedLayerPainter.cpp
bool PaintOutlineMaps(const FrameContext& frame);
bool PaintFancyMaps(const FrameContext& frame);
bool PaintFlightTrack(const FrameContext& frame);

// GridPainter.cpp
bool PaintGrid(const FrameContext& frame);

// PlanPainter.cpp
bool PaintFlightPlan(const FrameContext& frame);

// AirportPainter.cpp
bool PaintAirportZones(const FrameContext& frame);
bool PaintRunways(const FrameContext& frame);
bool PaintAirportNames(const FrameContext& frame);

// PointNavaidPainter.cpp
bool PaintAtis(const FrameContext& frame);
bool PaintWaypoints(const FrameContext& frame);
bool PaintMarkers(const FrameContext& frame);
bool PaintGpsFixes(const FrameContext& frame);

// RoutePainter.cpp
bool PaintRoutes(const FrameContext& frame);

// RadioNavaidPainter.cpp
bool PaintNdbs(const FrameContext& frame);
bool PaintVors(const FrameContext& frame);

// IlsPainter.cpp
bool PaintIls(const FrameContext& frame);

} // namespace kiv
