#pragma once
// Everything one drawing of the map shows besides the projection: the
// database, the view options, the flight plan, the Fly-To target, the flight
// track, the kind of surface, and the question whether the view has changed
// meanwhile. The caller owns all of it for the length of the drawing.

#include "database/KivDoc.h"
#include "map/PlanDrawing.h"
#include "map/SphereVector.h"
#include "map/ViewOptions.h"

#include <functional>
#include <optional>
#include <vector>

namespace kiv {

struct MapScene {
    MapScene(const CKivDoc& doc_, const ViewOptions& options_) : doc(doc_), options(options_) {}

    const CKivDoc& doc;
    const ViewOptions& options;
    const PlanDrawing* plan = nullptr;                  // none: no plan at all
    std::optional<GeoPoint> flyToTarget;                // while Fly-To is active
    const std::vector<GeoPoint>* flightTrack = nullptr; // the loaded track, in file order
    bool printing = false;                              // the surface is a printer page
    // Asked now and then inside the long item loops (never when printing):
    // true when the view has changed and this drawing should be abandoned.
    std::function<bool()> abandonRequested;
};

} // namespace kiv
