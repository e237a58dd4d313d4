// FindNearest on 200 000 records of one type over 10 000 random positions:
// the indexed search against the plain scan of the type index array.

#include "BenchRatios.h"
#include "SyntheticWorld.h"
#include "support/ReferenceScan.h"

#include <benchmark/benchmark.h>

namespace kiv::bench {

namespace {

constexpr int kRecords = 200000;
constexpr int kQueries = 10000;

// notifier comes before doc because doc is constructed with it. Queries and records use different
// seeds, so the queries do not repeat the sequence that placed the records.
struct World {
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    std::vector<Position> queries = RandomQueries(kQueries, 7);
    World() { AddSyntheticRecords(doc, NavaidType::Airport, kRecords, 42); }
};

World& TheWorld() {
    static World world;
    return world;
}

// Runs every query once per iteration and sums the record indexes found. Divided by the
// iterations, the sum is that of one pass, so the scan and the indexed search show the same
// checksum when they find the same records, however often each ran.
template <typename Find> void RunQueries(benchmark::State& state, Find find) {
    World& world = TheWorld();
    int64_t checksum = 0;
    for (auto _ : state)
        for (const Position& q : world.queries) checksum += find(world.doc, q);
    benchmark::DoNotOptimize(checksum);
    state.counters["queries/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kQueries, benchmark::Counter::kIsRate);
    state.counters["checksum"] =
        static_cast<double>(checksum / static_cast<int64_t>(state.iterations()));
}

void BM_FindNearestScan(benchmark::State& state) {
    RunQueries(state, [](const CKivDoc& doc, const Position& q) {
        return test::FindNearestByScan(doc, q.lat, q.lon, NavaidType::Airport);
    });
}

void BM_FindNearestIndexed(benchmark::State& state) {
    RunQueries(state, [](CKivDoc& doc, const Position& q) {
        return doc.FindNearest(q.lat, q.lon, NavaidType::Airport);
    });
}

// Works on the shared world: the records stay as they are, and only what is derived from them is
// built again.
void BM_RebuildTypeIndexes(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.doc.RebuildTypeIndexes();
        world.doc.BuildNearestTrees();
    }
}

[[maybe_unused]] const bool kRatioRegistered =
    AddRatio("FindNearest indexed vs scan", "BM_FindNearestScan", "BM_FindNearestIndexed", 20);

} // namespace

// One pass is already 10 000 scans of 200 000 records, 2 000 000 000 visits, so it is not
// repeated.
BENCHMARK(BM_FindNearestScan)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNearestIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildTypeIndexes)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
