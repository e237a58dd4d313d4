// RecomputePlan of a 200-row plan over the whole made-up world: from an
// airport along 198 waypoints about 30 nm apart to another airport, with a
// wind at every waypoint and DPs and STARs to recognise. The same for a
// 20-row plan: the rebuild grows with the rows, not with the database.

#include "BenchRatios.h"
#include "PlanWorld.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"

#include <benchmark/benchmark.h>
#include <random>

namespace kiv::bench {

namespace {

FlightPlan MakePlan(int rows) {
    CKivDoc& doc = ThePlanWorld().doc;
    FlightPlan plan;
    const Position start{48.7, 2.4};
    plan.planRoute.push_back(doc.FindNearest(start.lat, start.lon, NavaidType::Airport));
    for (int k = 1; k < rows - 1; ++k) {
        const Position p = AlongGreatCircle(start.lat, start.lon, 100, 30.0 * k);
        plan.planRoute.push_back(doc.FindNearest(p.lat, p.lon, NavaidType::Waypoint));
    }
    const Position end = AlongGreatCircle(start.lat, start.lon, 100, 30.0 * (rows - 1));
    plan.planRoute.push_back(doc.FindNearest(end.lat, end.lon, NavaidType::Airport));
    std::mt19937 random(rows);
    std::uniform_int_distribution<int> speed(0, 60), direction(0, 359);
    for (const int32_t index : plan.planRoute)
        plan.planWinds[index] = {speed(random), direction(random)};
    return plan;
}

void RunRecompute(benchmark::State& state, int routeEntries) {
    PlanWorld& world = ThePlanWorld();
    const FlightPlan plan = MakePlan(routeEntries);
    PlanTable table;
    for (auto _ : state) {
        table.RecomputePlan(world.doc, plan);
        benchmark::DoNotOptimize(table.legs.data());
    }
    state.counters["route"] = static_cast<double>(plan.planRoute.size());
    state.counters["rows"] = table.RowCount();
    state.counters["records"] = static_cast<double>(world.doc.records.size());
}

void BM_RecomputePlan200(benchmark::State& state) {
    RunRecompute(state, 200);
}

void BM_RecomputePlan20(benchmark::State& state) {
    RunRecompute(state, 20);
}

[[maybe_unused]] const bool kRatioRegistered = AddRatioAtMost(
    "RecomputePlan, 200 rows vs 20 rows", "BM_RecomputePlan200", "BM_RecomputePlan20", 15);

} // namespace

BENCHMARK(BM_RecomputePlan200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputePlan20)->Unit(benchmark::kMicrosecond);

} // namespace kiv::bench
