#include "plan/AutoRoute.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "plan/FlightPlan.h"
#include "plan/GpsFix.h"
#include "plan/LegMath.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"

#include <cmath>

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

AutoRouteOutcome AutoRoute(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                           const AutoRouteOptions& options, CandidateScan scan) {
    std::vector<int32_t>& route = plan.planRoute;
    if (route.size() < 2) return AutoRouteOutcome::NothingToRoute;
    for (const int32_t index : route)
        if (doc.RecordAt(index) == nullptr) return AutoRouteOutcome::NothingToRoute;

    // The leg ending at the selected row, or the last leg; a selected TOC or
    // BOD row counts as the waypoint before it.
    int row = table.selectedRow;
    if (row < 0 || row >= table.RowCount()) row = table.RowCount() - 1;
    int k = row;
    for (int r = 0; r <= k && r < table.RowCount(); ++r)
        if (IsPseudoRow(table.legs[static_cast<size_t>(r)])) --k;
    if (k > static_cast<int>(route.size()) - 1) k = static_cast<int>(route.size()) - 1;
    if (k <= 0) return AutoRouteOutcome::NothingToRoute;
    // Never into the arrival procedure. starFirstRow is a row, k a route
    // position: compared as positions, so TOC and BOD rows before the STAR
    // do not let the routing in.
    if (table.starFirstRow != -1) {
        const int starStart = table.RowToRouteIndex(table.starFirstRow);
        if (starStart >= 0 && starStart < k) k = starStart;
        if (k <= 0) return AutoRouteOutcome::NothingToRoute;
    }

    const auto at = [&](int position) -> const NavaidRecord& {
        return *doc.RecordAt(route[static_cast<size_t>(position)]);
    };
    if (k == static_cast<int>(route.size()) - 1 &&
        (at(k).type == NavaidType::Airport || at(k).type == NavaidType::Runway)) {
        const NavaidRecord from = at(k - 1), destination = at(k);
        for (const NavaidType type : {NavaidType::Vor, NavaidType::Ndb}) {
            const int fix = FindApproachFix(doc, from.lat, from.lon, destination.lat,
                                            destination.lon, kApproachFixMaxScore, type);
            if (doc.quitRequested != 0) return AutoRouteOutcome::Quit;
            if (fix == -1) continue;
            if (fix != route[static_cast<size_t>(k) - 1])
                plan.InsertRouteEntry(static_cast<size_t>(k), fix);
            break;
        }
    }

    int from = route[static_cast<size_t>(k) - 1];
    double pLat = doc.RecordAt(from)->lat, pLon = doc.RecordAt(from)->lon;
    const NavaidRecord destination = at(k);
    const double ideal = options.idealDist * 1000;
    double remaining = GreatCircleMetres(pLat, pLon, destination.lat, destination.lon);
    while (remaining > ideal && !plan.RouteFull()) {
        const double f = remaining <= 2 * ideal ? 0.5 : ideal / remaining;
        const LegPoint target = PointAlongLeg(pLat, pLon, destination.lat, destination.lon, f);
        const double targetLeft =
            GreatCircleMetres(target.lat, target.lon, destination.lat, destination.lon);
        // Between antipodes the chord gives no direction and the target does
        // not move: stop rather than step in place for ever.
        if (!(targetLeft < remaining - 1)) break;
        doc.notifier().Status(std::string(kRoutingFromText) + doc.RecordAt(from)->name);
        if (!doc.notifier().Pump()) {
            doc.quitRequested = 1;
            return AutoRouteOutcome::Quit;
        }
        const RouteCandidate candidate =
            scan(doc, options, target.lat, target.lon, remaining, from);
        if (doc.quitRequested != 0) return AutoRouteOutcome::Quit;

        const double candidateLeft =
            candidate.record >= 0
                ? MetresBetween(*doc.RecordAt(candidate.record), destination.lat, destination.lon)
                : 0;
        const bool accepted =
            candidate.record >= 0 && candidateLeft <= remaining - kMinimumGainMetres &&
            MetresBetween(*doc.RecordAt(candidate.record), doc.RecordAt(from)->lat,
                          doc.RecordAt(from)->lon) <= 2 * ideal;
        if (accepted) {
            if (candidate.record == route[static_cast<size_t>(k)]) break;
            plan.InsertRouteEntry(static_cast<size_t>(k++), candidate.record);
            from = candidate.record;
            pLat = doc.RecordAt(from)->lat;
            pLon = doc.RecordAt(from)->lon;
            remaining = candidateLeft;
            continue;
        }
        if (options.planContinue) {
            from = CreateGpsFix(doc, target.lat, target.lon, "", "");
            plan.InsertRouteEntry(static_cast<size_t>(k++), from);
        } else if (candidate.record >= 0) {
            from = candidate.record;
        }
        pLat = target.lat;
        pLon = target.lon;
        remaining = targetLeft;
    }

    table.RecomputePlan(doc, plan);
    doc.notifier().Status(kReadyText);
    plan.InvalidateMap(false);
    return AutoRouteOutcome::Routed;
}

} // namespace kiv
