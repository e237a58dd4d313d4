#pragma once
// Auto-route: fills a long leg of the plan with navaids about an ideal
// distance apart near the great circle between its ends, or with GPS fixes
// where none fits, after first looking for the approach fix of a destination
// airport. Runs on the user-interface thread, keeping the program responsive
// through the document's Notifier.

#include "database/NavaidRecord.h"

#include <vector>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

// The Auto-route options ([View] in kiv.ini).
struct AutoRouteOptions {
    double idealDist = 149; // ideal inter-station distance, kilometres
    bool planVOR = true;
    bool planNDB = false;
    bool planAirport = false; // airports and runways
    bool planWaypoints = false;
    bool planContinue = true; // insert GPS fixes where no navaid fits
};

// The options dialog shows the distance in whole nautical miles (rounded
// down) and stores what is typed, in nautical miles, as kilometres.
int IdealDistanceShownNm(double idealDistKm);
double IdealDistanceFromNm(double nm);

// The navaid of `type` best placed as a fix on the way from A into B: the one
// whose distance to B, weighted by how far it lies off the course from A to
// B, scores lowest, provided the score is below `maxScore`. -1 when none
// does, or when the user quits during the search.
int FindApproachFix(CKivDoc& doc, double latA, double lonA, double latB, double lonB,
                    double maxScore, NavaidType type);

// The record types the options let the routing take.
std::vector<NavaidType> RouteCandidateTypes(const AutoRouteOptions& options);

// A record the routing may take: of an allowed type, nearest to the target
// point and nearer than `belowMetres`, and not record `except`. Ties go to
// the earlier record. -1 when there is none.
struct RouteCandidate {
    int record = -1;
    double metres = 0; // from the target point
};
RouteCandidate FindRouteCandidate(CKivDoc& doc, const AutoRouteOptions& options, double lat,
                                  double lon, double belowMetres, int except);
using CandidateScan = RouteCandidate (*)(CKivDoc& doc, const AutoRouteOptions& options, double lat,
                                         double lon, double belowMetres, int except);

enum class AutoRouteOutcome {
    NothingToRoute, // fewer than two entries, or the first row targeted
    Routed,         // the table is recomputed and the map repainted
    Quit,           // the user quit meanwhile: the route keeps what was inserted
};

// Routes the leg that ends at the table's selected row (the last leg when no
// row is selected), never into a recognised STAR. Shows "Routing from ..."
// for every step and "Ready" at the end. The plan window disables its Auto
// route button while this runs. `scan` is the candidate search (a seam for
// measuring it).
AutoRouteOutcome AutoRoute(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                           const AutoRouteOptions& options,
                           CandidateScan scan = FindRouteCandidate);

} // namespace kiv
