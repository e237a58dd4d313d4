// Loading a compiled scenery list of 1 000 000 records against reading the
// same file's bytes into memory: the load may take at most three times as long.

#include "BenchRatios.h"
#include "SyntheticWorld.h"
#include "database/CompiledList.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kiv::bench {

namespace {

struct CompiledWorld {
    test::TempDir home;
    SilentNotifier notifier;
    std::string path;
    CompiledWorld() {
        CKivDoc doc(home.path(), notifier);
        // 1 000 000 records in the proportions of a world-wide scenery with its airways.
        const std::pair<NavaidType, int> families[] = {
            {NavaidType::Waypoint, 400000}, {NavaidType::RouteSegment, 300000},
            {NavaidType::Runway, 120000},   {NavaidType::Airport, 80000},
            {NavaidType::Ndb, 40000},       {NavaidType::Vor, 30000},
            {NavaidType::Ils, 20000},       {NavaidType::OuterMarker, 10000}};
        uint32_t seed = 1;
        for (const auto& [type, count] : families) AddSyntheticRecords(doc, type, count, seed++);
        doc.sceneryListName = "World.lst";
        doc.SaveCompiledList();
        path = CompiledListPath(doc);
    }
};

CompiledWorld& TheCompiledWorld() {
    static CompiledWorld world;
    return world;
}

size_t FileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
}

// One read() loop of the whole file into `buffer`; the bytes read.
size_t ReadInto(const std::string& path, char* buffer, size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    size_t done = 0;
    while (fd >= 0 && done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    if (fd >= 0) ::close(fd);
    return done;
}

// What any reader of the file pays: its bytes in newly allocated memory, as
// the load's records are.
void BM_ReadCompiledListBytes(benchmark::State& state) {
    const std::string& path = TheCompiledWorld().path;
    const size_t size = FileSize(path);
    for (auto _ : state) {
        std::unique_ptr<char[]> bytes(new char[size]);
        benchmark::DoNotOptimize(ReadInto(path, bytes.get(), size));
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

// The stricter reference: the same read into memory that is already mapped.
void BM_ReadCompiledListBytesIntoWarmBuffer(benchmark::State& state) {
    const std::string& path = TheCompiledWorld().path;
    std::vector<char> bytes(FileSize(path));
    for (auto _ : state) benchmark::DoNotOptimize(ReadInto(path, bytes.data(), bytes.size()));
}

void BM_LoadCompiledList(benchmark::State& state) {
    CompiledWorld& world = TheCompiledWorld();
    CKivDoc doc(world.home.path(), world.notifier);
    doc.sceneryListName = "World.lst";
    for (auto _ : state) {
        if (!doc.LoadCompiledList(world.path))
            state.SkipWithError("the compiled list did not load");
        benchmark::DoNotOptimize(doc.records.data());
    }
    state.counters["records"] = doc.recordCount;
}

// What the first nearest searches of every type add after a load.
void BM_LoadCompiledListAndBuildTrees(benchmark::State& state) {
    CompiledWorld& world = TheCompiledWorld();
    CKivDoc doc(world.home.path(), world.notifier);
    doc.sceneryListName = "World.lst";
    for (auto _ : state) {
        doc.LoadCompiledList(world.path);
        doc.BuildNearestTrees();
    }
}

const bool kRatios =
    (AddRatioAtMost("compiled list load vs reading its bytes", "BM_LoadCompiledList",
                    "BM_ReadCompiledListBytes", 3),
     AddRatioAtMost("compiled list load vs reading its bytes into a warm buffer",
                    "BM_LoadCompiledList", "BM_ReadCompiledListBytesIntoWarmBuffer", 3),
     true);

} // namespace

BENCHMARK(BM_ReadCompiledListBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCompiledListBytesIntoWarmBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCompiledList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCompiledListAndBuildTrees)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
