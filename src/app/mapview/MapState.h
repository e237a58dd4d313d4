#pragma once
// What the map window shows besides the database, shared by the map window
// and everything that changes the map: the view options, the projection, the
// fancy maps, the flight track and the flight plan. The application owns it
// for as long as the main window lives; every piece is reached on the
// user-interface thread only.

#include "map/FancyMaps.h"
#include "map/FlightTrack.h"
#include "map/ViewOptions.h"
#include "map/Viewport.h"
#include "plan/FlightPlan.h"

#include <functional>
#include <string>

namespace kiv {

class Notifier;

struct MapState {
    MapState(const std::string& programDirectory, Notifier& notifier)
        : fancyMaps(programDirectory, notifier) {}

    ViewOptions options;
    Viewport viewport;
    CFancyMaps fancyMaps;
    FlightTrack flightTrack;
    FlightPlan plan;

    // Asks the map window to draw afresh; a drawing in progress abandons
    // itself. Empty until the map window is there.
    std::function<void()> redraw;
    void Redraw() const {
        if (redraw) redraw();
    }

    // Run by the map window before its first drawing and before the first
    // drawing after the document started afresh (reads the settings, starts
    // what they say). False ends that drawing at once: a scenery list is
    // being loaded instead, and the next drawing runs the block again.
    std::function<bool()> startupBlock;
    // The Details dialog of a record (right double-click, N).
    std::function<void(int recordIndex)> showDetails;
    // "Insert a GPS Fix From": a drag from a navaid to a point of the map.
    std::function<void(int recordIndex, double latitude, double longitude)> insertGpsFixFrom;
};

} // namespace kiv
