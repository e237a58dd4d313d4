/*
 * Reads the settings first, because every later step works from them or from the view options
 * filled by the same read: the save, the link, the projection and the choice of a list. It draws
 * and loads nothing itself; the caller gets the list's name back.
 */
#include "settings/StartupBlock.h"

#include "database/KivDoc.h"
#include "link/LinkFlags.h"
#include "plan/AircraftSettings.h"
#include "plan/FlightPlan.h"

namespace kiv {

StartupResult RunStartupBlock(ProfileFile& ini, ViewOptions& options, Viewport& view,
                              FlightPlan& plan, const CKivDoc& doc, const StartupHooks& hooks) {
    StartupResult result;
    result.settings = ReadViewSettings(ini, options);
    g_linkEnabled = result.settings.link.link;
    SaveOptions(options, result.settings, ini);
    SeedAircraftTableOnFirstStart(ini);
    if (hooks.startLink) hooks.startLink(result.settings.link);
    plan.planWinds.clear();
    if (plan.planWindow != nullptr && hooks.closePlanWindow) hooks.closePlanWindow();

    // The projection follows the option just read.
    view.flatWorld = options.flatWorld;
    if (doc.recordCount == 0) view.ResetToWholeWorld();
    view.FitViewport(view.drawWidth, view.drawHeight);
    view.ComputeRotation();

    const std::string& last = result.settings.lastSceneryList;
    // A document already under that name yields no request, so a repeated run does not ask for it
    // again.
    if (result.settings.startWithLastList && !last.empty() && last != doc.sceneryListName)
        result.listToLoad = last;
    return result;
}

} // namespace kiv
