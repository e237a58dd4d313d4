// Auto-route by airways on a made-up world of the real one's size (278 603
// records, 76 635 airway segments, as World.lst holds them): building the
// airway graph, and routing coast to coast across North America (Seattle to
// New York, about 2100 nm) with A* and, for reference, with Dijkstra's
// search on the same query; A* may expand at most a fifth of the nodes
// Dijkstra's search expands.

#include "BenchRatios.h"
#include "SyntheticWorld.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/airways/AirwayGraph.h"
#include "plan/airways/AirwayPath.h"
#include "plan/airways/AirwayRoute.h"
#include "support/SyntheticAirways.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

namespace kiv::bench {

namespace {

constexpr Position kSeattle{47.449, -122.309};
constexpr Position kNewYork{40.640, -73.779};

// The record counts of the world-wide scenery list (README: World.lst).
constexpr int kWorldRecords = 278603;
constexpr int kWorldSegments = 76635;
constexpr int kWorldWaypoints = 119720;

struct AirwayWorld {
    AirwayWorld() {
        // The airways over the continents, densest where real ones are.
        const std::vector<test::AirwayBox> boxes = {
            {15, 70, -168, -52, 0.6, 30000},  // North America, Alaska to Panama
            {35, 65, -12, 40, 0.5, 18000},    // Europe
            {10, 55, 60, 145, 0.8, 15000},    // Asia
            {-40, 10, -80, -35, 1.0, 5000},   // South America
            {-35, 35, -18, 50, 1.2, 4635},    // Africa
            {-40, -12, 113, 153, 1.0, 4000}}; // Australia
        network = test::MakeSyntheticAirways(boxes, 2024);
        test::AddSyntheticAirways(doc, network);
        const auto airport = [&](Position p, const char* icao) {
            doc.AddRecord(NavaidType::Airport, p.lat, p.lon, 100, 0, icao, icao, 0, 0, 0, "");
            return static_cast<int32_t>(doc.records.size()) - 1;
        };
        seattle = airport(kSeattle, "KSEA");
        newYork = airport(kNewYork, "KJFK");
        const int waypoints = kWorldWaypoints - static_cast<int>(network.fixes.size());
        const std::pair<NavaidType, int> families[] = {
            {NavaidType::Waypoint, waypoints}, {NavaidType::Airport, 27903 - 2},
            {NavaidType::Runway, 33668},       {NavaidType::Vor, 3720},
            {NavaidType::Ils, 3501},           {NavaidType::Ndb, 7099},
            {NavaidType::OuterMarker, 3440},   {NavaidType::Atis, 2917}};
        uint32_t seed = 300;
        for (const auto& [type, count] : families) AddSyntheticRecords(doc, type, count, seed++);
        graph = AirwayGraph::Build(doc);
    }
    test::TempDir home;
    SilentNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    test::SyntheticAirways network;
    AirwayGraph graph;
    int32_t seattle = -1, newYork = -1;
};

AirwayWorld& TheAirwayWorld() {
    static AirwayWorld world;
    return world;
}

void BM_AirwayGraphBuildWorld(benchmark::State& state) {
    AirwayWorld& world = TheAirwayWorld();
    size_t nodes = 0;
    for (auto _ : state) {
        const AirwayGraph graph = AirwayGraph::Build(world.doc);
        nodes = graph.NodeCount();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["records"] = static_cast<double>(world.doc.records.size());
    state.counters["segments"] = static_cast<double>(world.doc.routeIndex.size());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["world_size"] =
        world.doc.records.size() == kWorldRecords && world.doc.routeIndex.size() == kWorldSegments
            ? 1
            : 0;
}

// Seattle to New York as the routing asks it: the nodes near each end, then
// the search.
void RouteCoastToCoast(benchmark::State& state, PathSearch search) {
    const AirwayWorld& world = TheAirwayWorld();
    const double radius = 50 * kMetresPerNm;
    std::optional<AirwayPath> path;
    for (auto _ : state) {
        AirwayPathQuery query{kSeattle.lat, kSeattle.lon, kNewYork.lat, kNewYork.lon, {}, {}, {}};
        query.entries = AirwayNodesNear(world.graph, kSeattle.lat, kSeattle.lon, radius, 8, {});
        query.exits = AirwayNodesNear(world.graph, kNewYork.lat, kNewYork.lon, radius, 8, {});
        path = FindAirwayPath(world.graph, query, search);
        benchmark::DoNotOptimize(path);
    }
    if (!path) {
        state.SkipWithError("no way from Seattle to New York");
        return;
    }
    state.counters["expanded"] = static_cast<double>(path->expanded);
    state.counters["nodes"] = static_cast<double>(world.graph.NodeCount());
    state.counters["fixes"] = static_cast<double>(path->nodes.size());
    state.counters["route_nm"] = path->metres / kMetresPerNm;
    state.counters["direct_nm"] =
        GreatCircleMetres(kSeattle.lat, kSeattle.lon, kNewYork.lat, kNewYork.lon) / kMetresPerNm;
}

void BM_AirwayRouteCoastToCoast(benchmark::State& state) {
    RouteCoastToCoast(state, PathSearch::AStar);
}

void BM_AirwayRouteCoastToCoastDijkstra(benchmark::State& state) {
    RouteCoastToCoast(state, PathSearch::Dijkstra);
}

// The whole command on a plan of the two airports, the graph already built:
// the search, the rows put in and the leg table computed.
void BM_RouteByAirwaysCoastToCoast(benchmark::State& state) {
    AirwayWorld& world = TheAirwayWorld();
    AirwayGraphCache graphs;
    graphs.For(world.doc);
    FlightPlan plan;
    PlanTable table;
    size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plan.ReplaceRoute({world.seattle, world.newYork});
        table.RecomputePlan(world.doc, plan);
        state.ResumeTiming();
        RouteByAirways(world.doc, plan, table, graphs, AirwayRouteOptions{});
        rows = plan.planRoute.size();
    }
    state.counters["route_entries"] = static_cast<double>(rows);
    state.counters["graph_builds"] = graphs.Builds();
}

[[maybe_unused]] const bool kRatioRegistered = AddCounterRatioAtMost(
    "airway route coast to coast, nodes A* expands vs Dijkstra's search",
    "BM_AirwayRouteCoastToCoast", "BM_AirwayRouteCoastToCoastDijkstra", "expanded", 0.2);

} // namespace

BENCHMARK(BM_AirwayGraphBuildWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AirwayRouteCoastToCoast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AirwayRouteCoastToCoastDijkstra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteByAirwaysCoastToCoast)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
