#pragma once
// Everything one drawing of the map shows besides the projection: the
// database (with its outline maps), the view options, the flight plan, the
// fancy maps, the Fly-To target, the flight track, the kind of surface, and
// the question whether the view has changed meanwhile. The caller owns all
// of it for the length of the drawing.

#include "database/KivDoc.h"
#include "map/FlightTrack.h"
#include "map/PlanDrawing.h"
#include "map/SphereVector.h"
#include "map/ViewOptions.h"

#include <functional>
#include <optional>
#include <vector>

namespace kiv {

class CFancyMaps;

struct MapScene {
    MapScene(const CKivDoc& doc_, const ViewOptions& options_) : doc(doc_), options(options_) {}

    const CKivDoc& doc;
    const ViewOptions& options;
    const PlanDrawing* plan = nullptr;        // none: no plan at all
    CFancyMaps* fancyMaps = nullptr;          // the view's, whose picture cache a drawing updates
    std::optional<GeoPoint> flyToTarget;      // while Fly-To is active
    const FlightTrack* flightTrack = nullptr; // drawn while it holds a recording
    bool printing = false;                    // the surface is a printer page
    // Asked now and then inside the long item loops (never when printing):
    // true when the view has changed and this drawing should be abandoned.
    std::function<bool()> abandonRequested;
};

} // namespace kiv
