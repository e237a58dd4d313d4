/*
 * Holds the toolbar as one fixed table, built on the first call and shared by all callers. Buttons
 * use the same command ids as the menu items.
 */
#include "app/shell/MainToolbar.h"

#include "app/shell/CommandIds.h"

namespace kiv {

const std::vector<ToolbarSlot>& MainToolbar() {
    using namespace cmd;
    // The order here is the order on the bar. An empty pair of braces takes the defaults of
    // ToolbarSlot, so its id is 0 and it stands for a separator; a real button therefore needs a
    // nonzero id.
    static const std::vector<ToolbarSlot> slots = {
        {kFileOpen, ":/icons/open.svg"},
        {},
        {kFilePrint, ":/icons/print.svg"},
        {},
        {kZoomIn, ":/icons/zoom-in.svg"},
        {kZoomOut, ":/icons/zoom-out.svg"},
        {},
        {kShowVor, ":/icons/vor.svg"},
        {kShowIls, ":/icons/ils.svg"},
        {kShowNdb, ":/icons/ndb.svg"},
        {kShowAirports, ":/icons/airport.svg"},
        {kShowMarkers, ":/icons/marker.svg"},
        {kShowAtis, ":/icons/atis.svg"},
        {kShowWaypoints, ":/icons/waypoint.svg"},
        {kShowRoutes, ":/icons/route.svg"},
        {},
        {kShowId, ":/icons/ident.svg"},
        {kShowFrequency, ":/icons/frequency.svg"},
        {kPlanDataOnly, ":/icons/plan-only.svg"},
        {},
        {kDatabase, ":/icons/database.svg"},
        {kSearch, ":/icons/search.svg"},
        {kFlightPlan, ":/icons/flight-plan.svg"},
        {},
        {kLink, ":/icons/link.svg"},
        {kFlyToMapCenter, ":/icons/fly-to.svg"},
    };
    return slots;
}

} // namespace kiv
