#pragma once
// The start-up block of the map view: run before its first drawing and
// before the first drawing after the document started afresh. It reads the
// view's settings, saves them back at once (so kiv.ini holds every key from
// then on), seeds the built-in aircraft on the very first start, starts what
// the link settings ask for, forgets the plan's winds, closes the plan
// window, fits the view to the window and decides whether the last scenery
// list is to be loaded instead of drawing.

#include "map/Viewport.h"
#include "settings/ViewSettingsStore.h"

#include <functional>
#include <optional>
#include <string>

namespace kiv {

class CKivDoc;
class FlightPlan;

// What the block asks of the windows and the link; each may be left empty.
struct StartupHooks {
    // Starts the network when enableNetwork is on and it does not run, and
    // the display tick unless it runs.
    std::function<void(const LinkSettings&)> startLink;
    // Closes the plan window as its toggle does; asked only while it is open.
    std::function<void()> closePlanWindow;
};

struct StartupResult {
    ViewSettings settings; // as read
    // The scenery list to load instead of this drawing: "startWithLastList"
    // is on and "lastSceneryList" names a list other than the loaded one.
    std::optional<std::string> listToLoad;
};

// `view` is fitted to the surface it was last given (TakeSurfaceSize);
// g_linkEnabled takes the "Link" setting.
StartupResult RunStartupBlock(ProfileFile& ini, ViewOptions& options, Viewport& view,
                              FlightPlan& plan, const CKivDoc& doc, const StartupHooks& hooks);

} // namespace kiv
