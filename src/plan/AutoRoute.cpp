#include "plan/AutoRoute.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "plan/FlightPlan.h"
#include "plan/GpsFix.h"
#include "plan/LegMath.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"

#include <cmath>
#include <optional>

namespace kiv {

namespace {

constexpr double kKmPerNm = kMetresPerNm / 1000;
// A destination airport's approach fix must score below this.
constexpr double kApproachFixMaxScore = 50000;
// A candidate must bring the route at least this much closer to the leg's end.
constexpr double kMinimumGainMetres = 1000;
// FindApproachFix lets the user interface run before every this many records.
constexpr size_t kRecordsPerPump = 100;

double MetresBetween(const NavaidRecord& a, double lat, double lon) {
    return GreatCircleMetres(a.lat, a.lon, lat, lon);
}

} // namespace

int IdealDistanceShownNm(double idealDistKm) {
    // kiv.ini gives the distance back as a single-precision number: 100 nm
    // typed is 185.2 km stored and 185.19999695 read, which must show 100
    // again, not 99. The slack is far below the dialog's whole miles.
    const double nm = std::floor(idealDistKm / kKmPerNm + 1e-4);
    if (!(nm > -2147483648.0 && nm < 2147483648.0)) return 0;
    return static_cast<int>(nm);
}

double IdealDistanceFromNm(double nm) {
    return nm * kKmPerNm;
}

int FindApproachFix(CKivDoc& doc, double latA, double lonA, double latB, double lonB,
                    double maxScore, NavaidType type) {
    const double courseAB = GreatCircleDistanceAndCourse(latA, lonA, latB, lonB).course;
    const std::vector<int32_t>& candidates = doc.TypeIndex(type);
    double best = maxScore;
    int answer = -1;
    for (size_t position = 0; position < candidates.size(); ++position) {
        if (position % kRecordsPerPump == 0 && !doc.notifier().Pump()) {
            doc.quitRequested = 1;
            return -1;
        }
        const int32_t index = candidates[position];
        const NavaidRecord& record = *doc.RecordAt(index);
        if (record.type != type) continue; // the markers share one array
        const DistanceAndCourse intoB =
            GreatCircleDistanceAndCourse(record.lat, record.lon, latB, lonB);
        const double offInbound = HeadingDifference(intoB.course, courseAB);
        const double offOutbound = HeadingDifference(
            GreatCircleDistanceAndCourse(latA, lonA, record.lat, record.lon).course, courseAB);
        const double score = (1 + 0.02 * (2 * offOutbound + offInbound)) * intoB.metres;
        if (score < best) {
            best = score;
            answer = index;
        }
    }
    return answer;
}

std::vector<NavaidType> RouteCandidateTypes(const AutoRouteOptions& options) {
    std::vector<NavaidType> types;
    if (options.planVOR) types.push_back(NavaidType::Vor);
    if (options.planNDB) types.push_back(NavaidType::Ndb);
    if (options.planAirport) {
        types.push_back(NavaidType::Airport);
        types.push_back(NavaidType::Runway);
    }
    if (options.planWaypoints) types.push_back(NavaidType::Waypoint);
    return types;
}

RouteCandidate FindRouteCandidate(CKivDoc& doc, const AutoRouteOptions& options, double lat,
                                  double lon, double belowMetres, int except) {
    RouteCandidate best;
    best.metres = belowMetres;
    // The nearest of each allowed type; of those, the nearest, the earlier
    // record on a tie, as one walk over all records in order would find it.
    for (const NavaidType type : RouteCandidateTypes(options)) {
        const int index = doc.FindNearest(lat, lon, type, except);
        if (index == kNoRecord) continue;
        const double metres = MetresBetween(*doc.RecordAt(index), lat, lon);
        if (metres < best.metres ||
            (best.record >= 0 && metres == best.metres && index < best.record)) {
            best.record = index;
            best.metres = metres;
        }
    }
    return best;
}

namespace {

// The steps of AutoRoute, in the order it takes them.

// A route to work on: two entries or more, each one a record.
bool RoutableRoute(const CKivDoc& doc, const std::vector<int32_t>& route) {
    if (route.size() < 2) return false;
    for (const int32_t index : route)
        if (doc.RecordAt(index) == nullptr) return false;
    return true;
}

// The route position where the leg to route ends: the leg ending at the
// selected row, or the last leg; a selected TOC or BOD row counts as the
// waypoint before it. Never into the arrival procedure. 0 or less when there
// is no leg to route.
int LegEndPosition(const PlanTable& table, int routeSize) {
    int row = table.selectedRow;
    if (row < 0 || row >= table.RowCount()) row = table.RowCount() - 1;
    int k = row;
    for (int r = 0; r <= k && r < table.RowCount(); ++r)
        if (IsPseudoRow(table.legs[static_cast<size_t>(r)])) --k;
    if (k > routeSize - 1) k = routeSize - 1;
    if (k <= 0) return k;
    // starFirstRow is a row, k a route position: compared as positions, so
    // TOC and BOD rows before the STAR do not let the routing in.
    if (table.starFirstRow != -1) {
        const int starStart = table.RowToRouteIndex(table.starFirstRow);
        if (starStart >= 0 && starStart < k) k = starStart;
    }
    return k;
}

// When the leg ends the route at an airport or runway, the VOR (else the
// NDB) best placed to lead into it goes in before it, unless it is the entry
// before already. The fix takes the leg's end position, so the leg filled
// next is the one into the fix. False when the user quit meanwhile.
bool InsertApproachFix(CKivDoc& doc, FlightPlan& plan, int legEnd) {
    const std::vector<int32_t>& route = plan.planRoute;
    const auto at = [&](int position) -> const NavaidRecord& {
        return *doc.RecordAt(route[static_cast<size_t>(position)]);
    };
    if (legEnd != static_cast<int>(route.size()) - 1 ||
        (at(legEnd).type != NavaidType::Airport && at(legEnd).type != NavaidType::Runway))
        return true;
    const NavaidRecord from = at(legEnd - 1), destination = at(legEnd);
    for (const NavaidType type : {NavaidType::Vor, NavaidType::Ndb}) {
        const int fix = FindApproachFix(doc, from.lat, from.lon, destination.lat, destination.lon,
                                        kApproachFixMaxScore, type);
        if (doc.quitRequested != 0) return false;
        if (fix == -1) continue;
        if (fix != route[static_cast<size_t>(legEnd) - 1])
            plan.InsertRouteEntry(static_cast<size_t>(legEnd), fix);
        break;
    }
    return true;
}

// Where the filling of a leg stands.
struct LegWalk {
    size_t end = 0;       // route position of the leg's end; entries go in before it
    int from = kNoRecord; // the record the next step is named and measured from
    double lat = 0;       // where the next step starts
    double lon = 0;
    double remaining = 0; // metres from there to the leg's end
};

// Names the step in the status line and lets the user interface run; false
// (and quitRequested set) when the user quits.
bool ShowStep(CKivDoc& doc, int from) {
    doc.notifier().Status(std::string(kRoutingFromText) + doc.RecordAt(from)->name);
    if (doc.notifier().Pump()) return true;
    doc.quitRequested = 1;
    return false;
}

// The candidate's distance to the leg's end when the walk takes it: it must
// bring the walk kMinimumGainMetres closer, and lie within two ideal steps of
// the record stepped from. Nothing when it is not taken.
std::optional<double> TakenCandidateLeft(const CKivDoc& doc, const RouteCandidate& candidate,
                                         const LegWalk& walk, const NavaidRecord& destination,
                                         double ideal) {
    if (candidate.record < 0) return std::nullopt;
    const NavaidRecord& record = *doc.RecordAt(candidate.record);
    const double left = MetresBetween(record, destination.lat, destination.lon);
    const NavaidRecord& from = *doc.RecordAt(walk.from);
    if (left <= walk.remaining - kMinimumGainMetres &&
        MetresBetween(record, from.lat, from.lon) <= 2 * ideal)
        return left;
    return std::nullopt;
}

// The navaid goes in before the leg's end and the walk goes on from it.
void StepToNavaid(const CKivDoc& doc, FlightPlan& plan, LegWalk& walk, int record, double left) {
    plan.InsertRouteEntry(walk.end++, record);
    walk.from = record;
    walk.lat = doc.RecordAt(record)->lat;
    walk.lon = doc.RecordAt(record)->lon;
    walk.remaining = left;
}

// No navaid is taken: a GPS fix at the target goes in when the options ask
// for one, and the walk goes on from the target either way.
void StepToTarget(CKivDoc& doc, FlightPlan& plan, const AutoRouteOptions& options,
                  const RouteCandidate& candidate, LegPoint target, double targetLeft,
                  LegWalk& walk) {
    if (options.planContinue) {
        walk.from = CreateGpsFix(doc, target.lat, target.lon, "", "");
        plan.InsertRouteEntry(walk.end++, walk.from);
    } else if (candidate.record >= 0) {
        walk.from = candidate.record;
    }
    walk.lat = target.lat;
    walk.lon = target.lon;
    walk.remaining = targetLeft;
}

// Fills the leg ending at route position `legEnd` with navaids about an
// ideal distance apart near the great circle, or with GPS fixes where none
// fits, until the rest is shorter than the ideal distance or the route is
// full. False when the user quit meanwhile.
bool FillLeg(CKivDoc& doc, FlightPlan& plan, const AutoRouteOptions& options, CandidateScan scan,
             int legEnd) {
    const std::vector<int32_t>& route = plan.planRoute;
    LegWalk walk;
    walk.end = static_cast<size_t>(legEnd);
    walk.from = route[walk.end - 1];
    walk.lat = doc.RecordAt(walk.from)->lat;
    walk.lon = doc.RecordAt(walk.from)->lon;
    // A copy: a GPS fix made on the way may move the records.
    const NavaidRecord destination = *doc.RecordAt(route[walk.end]);
    const double ideal = options.idealDist * 1000;
    walk.remaining = GreatCircleMetres(walk.lat, walk.lon, destination.lat, destination.lon);
    while (walk.remaining > ideal && !plan.RouteFull()) {
        const double f = walk.remaining <= 2 * ideal ? 0.5 : ideal / walk.remaining;
        const LegPoint target =
            PointAlongLeg(walk.lat, walk.lon, destination.lat, destination.lon, f);
        const double targetLeft =
            GreatCircleMetres(target.lat, target.lon, destination.lat, destination.lon);
        // Between antipodes the chord gives no direction and the target does
        // not move: stop rather than step in place for ever.
        if (!(targetLeft < walk.remaining - 1)) break;
        if (!ShowStep(doc, walk.from)) return false;
        const RouteCandidate candidate =
            scan(doc, options, target.lat, target.lon, walk.remaining, walk.from);
        if (doc.quitRequested != 0) return false;
        if (const std::optional<double> left =
                TakenCandidateLeft(doc, candidate, walk, destination, ideal)) {
            if (candidate.record == route[walk.end]) break;
            StepToNavaid(doc, plan, walk, candidate.record, *left);
        } else {
            StepToTarget(doc, plan, options, candidate, target, targetLeft, walk);
        }
    }
    return true;
}

} // namespace

AutoRouteOutcome AutoRoute(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                           const AutoRouteOptions& options, CandidateScan scan) {
    if (!RoutableRoute(doc, plan.planRoute)) return AutoRouteOutcome::NothingToRoute;
    const int legEnd = LegEndPosition(table, static_cast<int>(plan.planRoute.size()));
    if (legEnd <= 0) return AutoRouteOutcome::NothingToRoute;
    if (!InsertApproachFix(doc, plan, legEnd)) return AutoRouteOutcome::Quit;
    if (!FillLeg(doc, plan, options, scan, legEnd)) return AutoRouteOutcome::Quit;
    table.RecomputePlan(doc, plan);
    doc.notifier().Status(kReadyText);
    plan.InvalidateMap(false);
    return AutoRouteOutcome::Routed;
}

} // namespace kiv
