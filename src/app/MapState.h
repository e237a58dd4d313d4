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
};

} // namespace kiv
