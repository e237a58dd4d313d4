// Auto-route of a 3000 nm leg across the made-up world with VORs, NDBs,
// airports and waypoints allowed: the time, and how much of it lies outside
// the candidate searches. The same routing with the candidates found by a
// walk over every record (as described for the routing) gives the same
// route and the reference time.

#include "BenchRatios.h"
#include "PlanWorld.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "plan/AutoRoute.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "support/ReferenceScan.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace kiv::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Both benchmarks route with these same options, so their routes can be compared entry by entry.
const AutoRouteOptions kAllTypes{149, true, true, true, true, true};

// `from` and `to` are record indexes in the shared plan world's document; `nm` is the great-circle
// length between them.
struct Leg {
    int from, to;
    double nm;
};

// From the Atlantic coast of North America towards Europe.
Leg TheLeg() {
    // The static's initialiser runs once, so the two end fixes are added to the shared world a
    // single time and both benchmarks route between the same records.
    static const Leg leg = [] {
        CKivDoc& doc = ThePlanWorld().doc;
        const Position start{40.6, -73.8};
        const Position end = AlongGreatCircle(start.lat, start.lon, 52, 3000);
        const auto fix = [&](Position p) {
            doc.AddRecord(NavaidType::GpsFix, p.lat, p.lon, 0, 0, "END", "End", 0, 0, 0, "");
            const int index = static_cast<int>(doc.records.size()) - 1;
            doc.IndexNewRecord(index);
            return index;
        };
        const int from = fix(start), to = fix(end);
        return Leg{from, to,
                   GreatCircleMetres(start.lat, start.lon, end.lat, end.lon) / kMetresPerNm};
    }();
    return leg;
}

// Running totals of the scan functions, which have no state argument to carry them. RunAutoRoute
// zeroes both before each timed route and adds them up after it.
double g_scanSeconds = 0;
int g_scans = 0;

RouteCandidate TimedScan(CKivDoc& doc, const AutoRouteOptions& options, double lat, double lon,
                         double belowMetres, int except) {
    const Clock::time_point start = Clock::now();
    const RouteCandidate found = FindRouteCandidate(doc, options, lat, lon, belowMetres, except);
    g_scanSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++g_scans;
    return found;
}

// Every record in order, pumping before each that takes part.
RouteCandidate WalkAllRecords(CKivDoc& doc, const AutoRouteOptions& options, double lat, double lon,
                              double belowMetres, int except) {
    // The type list is made before the clock starts, so its cost counts as time outside the scans.
    const std::vector<NavaidType> types = RouteCandidateTypes(options);
    const Clock::time_point start = Clock::now();
    RouteCandidate found;
    // Only `record` is set here. The pumping runs inside the timed stretch and so belongs to the
    // walk's scan time.
    found.record = test::FindRouteCandidateByScan(doc, types, lat, lon, belowMetres, except,
                                                  [&] { doc.notifier().Pump(); });
    g_scanSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++g_scans;
    return found;
}

// The route of the last indexed run, which the walking benchmark compares its own with. It is
// empty until the indexed benchmark has run, so that one is registered first.
std::vector<int32_t> g_indexedRoute;

void RunAutoRoute(benchmark::State& state, CandidateScan scan) {
    PlanWorld& world = ThePlanWorld();
    const Leg leg = TheLeg();
    FlightPlan plan;
    PlanTable table;
    double totalSeconds = 0, scanSeconds = 0;
    int scans = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration starts again from the bare two-point route with a table to match;
        // otherwise the next run would start from a route already filled in.
        plan.planRoute = {leg.from, leg.to};
        table.RecomputePlan(world.doc, plan);
        g_scanSeconds = 0;
        g_scans = 0;
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        AutoRoute(world.doc, plan, table, kAllTypes, scan);
        totalSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        scanSeconds += g_scanSeconds;
        scans += g_scans;
    }
    // The two ends are GPS fixes themselves, hence the 2 taken off below: a route of 40 entries
    // has 38 inserted.
    int fixes = 0;
    for (const int32_t index : plan.planRoute)
        fixes += world.doc.records[static_cast<size_t>(index)].type == NavaidType::GpsFix ? 1 : 0;
    if (scan == TimedScan) g_indexedRoute = plan.planRoute;
    const double runs = static_cast<double>(state.iterations());
    state.counters["leg_nm"] = leg.nm;
    state.counters["inserted"] = static_cast<double>(plan.planRoute.size() - 2);
    state.counters["gps_fixes"] = fixes - 2;
    state.counters["scans"] = scans / runs;
    state.counters["scan_ms"] = scanSeconds / runs * 1000;
    // With 200 ms in all and 150 ms in the scans, the share is 0.25.
    state.counters["outside_share"] = (totalSeconds - scanSeconds) / totalSeconds;
    if (scan != TimedScan) state.counters["same_route"] = plan.planRoute == g_indexedRoute ? 1 : 0;
}

void BM_AutoRoute3000nm(benchmark::State& state) {
    RunAutoRoute(state, TimedScan);
}

void BM_AutoRoute3000nmWalkingAllRecords(benchmark::State& state) {
    RunAutoRoute(state, WalkAllRecords);
}

// Walk time over indexed time must reach 10: 3000 ms against 250 ms gives 12 and meets it. The
// names must match the functions, since a ratio whose name has no result is skipped.
[[maybe_unused]] const bool kRatioRegistered =
    AddRatio("auto-route, indexed candidates vs a walk over all records",
             "BM_AutoRoute3000nmWalkingAllRecords", "BM_AutoRoute3000nm", 10);

} // namespace

BENCHMARK(BM_AutoRoute3000nm)->Unit(benchmark::kMillisecond);
// A fixed count of three keeps the library from choosing its own number of these long runs.
BENCHMARK(BM_AutoRoute3000nmWalkingAllRecords)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
