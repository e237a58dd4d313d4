#pragma once
// Which shown item of the map lies nearest a window point: the hit test of
// the right button and of the Details key.

#include "database/KivDoc.h"
#include "map/ViewOptions.h"
#include "map/Viewport.h"

#include <optional>

namespace kiv {

// The record of a shown class, visible in the view, whose reference point
// (its position; the middle of a route segment) is nearer than
// `limitMetres` on the ground to the position under (x, y); the earliest
// wins a tie. kNoRecord when there is none, or the point is off the globe.
// Plan Data Only does not hide anything from it.
int FindNearestRecord(const CKivDoc& doc, const Viewport& view, const ViewOptions& options,
                      double limitMetres, int x, int y);

// The ground length of the diagonal of the 10 by 10 pixel square centered on
// (x, y): how near a press must be to snap to an item. Nothing when a corner
// is off the globe.
std::optional<double> SnapDistance(const Viewport& view, int x, int y);

// The ground length from the box's north-west to its south-east corner, so
// that any visible item qualifies.
double BoxDiagonal(const Viewport& view);

} // namespace kiv
