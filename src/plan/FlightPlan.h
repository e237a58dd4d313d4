#pragma once
// The flight plan as the map view keeps it: the route, the winds at its
// waypoints and the Fly-To target. It lives as long as the view, so the map
// can show and extend the plan while the plan window is closed; the plan
// window (a PlanTable) computes the leg table from it.

#include "plan/WindEntry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiv {

class CKivDoc;
class PlanTable;

// AddToPlan takes no entry once the route holds this many.
inline constexpr size_t kMaxRouteEntries = 498;

// What Fly-To steers to: -1 the map center, 0 no plan line, k >= 1 plan line
// k (leg table row k - 1).
struct FlyToTarget {
    bool active = false;
    int waypointIndex = 0;
};

class FlightPlan {
public:
    // Record indices in flight order; a record may occur more than once.
    std::vector<int32_t> planRoute;
    PlanWinds planWinds;
    // Parallel to planRoute: the airway the leg that ends at each entry
    // follows, empty for a direct leg (and always for the first entry). The
    // helpers below keep it in step; a route changed without them (so that
    // the two lengths differ) has no airway at all.
    std::vector<std::string> planAirways;
    // The open plan window's table; nullptr while the window is closed.
    PlanTable* planWindow = nullptr;
    FlyToTarget flyTo;

    // What the plan asks of the view. Each may be left empty (kivtool, tests).
    struct ViewHooks {
        // Repaint the map; with `redraw` its plan layer is drawn afresh first.
        std::function<void(bool redraw)> invalidateMap;
        // Fly-To was switched off: wake its thread and repaint.
        std::function<void()> flyToStopped;
    };
    ViewHooks views;

    // Sends a record to the plan: appended while the plan window is closed,
    // else put after the window's selected waypoint (at the front when a TOC
    // or BOD row is selected, at the end when nothing is), and selected. A
    // full route shows "Too many nav-aids in plan" and takes nothing.
    bool AddToPlan(CKivDoc& doc, int recordIndex);

    bool RouteFull() const { return planRoute.size() >= kMaxRouteEntries; }
    // Inserts before `position` (at most the route's length) unless the
    // route is full; false when nothing was inserted. The leg it splits
    // follows no airway any more: both new legs are direct.
    bool InsertRouteEntry(size_t position, int32_t recordIndex);
    // Removes one entry. The wind of its navaid, which is the wind of every
    // other occurrence of that navaid too, goes when no occurrence is left.
    // The two legs it joined become one, on their airway when both were on
    // the same one, else direct.
    void RemoveRouteEntry(size_t position);
    // Swaps two entries (a row moved up or down); the legs into and out of
    // both become direct.
    void SwapRouteEntries(size_t a, size_t b);
    // The route becomes `route`, every leg direct unless `airways` (parallel
    // to it) says otherwise. The winds stay.
    void ReplaceRoute(std::vector<int32_t> route, std::vector<std::string> airways = {});
    // Empties the route and its airways; the winds stay.
    void ClearRoute();

    // The airway of the leg that ends at entry `position`; empty for a direct
    // leg, the first entry and a position outside the route.
    const std::string& LegAirway(size_t position) const;
    // Puts the leg that ends at entry `position` on `airway` (empty: direct).
    // Nothing happens for the first entry or a position outside the route.
    void SetLegAirway(size_t position, std::string airway);

    // Turns Fly-To off if it is on (it then steers to the map center, as
    // "Fly To Map Center" leaves it).
    void StopFlyTo();
    // The leg table row Fly-To steers to, -1 when it steers to none.
    int FlyToRow() const {
        return flyTo.active && flyTo.waypointIndex >= 1 ? flyTo.waypointIndex - 1 : -1;
    }
    void InvalidateMap(bool redraw) const;

private:
    // planAirways as long as planRoute again, every leg direct, after the
    // route was changed by something that did not keep it in step.
    void KeepAirwaysInStep();
};

} // namespace kiv
