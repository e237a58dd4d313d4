// A waypoint file of 100 000 entries as the FS200x extraction writes them:
// parsed and compiled on the first start, read from its companion on later ones.

#include "database/KivDoc.h"
#include "database/WaypointRouteFiles.h"
#include "platform/TextLines.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <random>

namespace kiv::bench {

namespace {

constexpr int kEntries = 100000;

// Holds the same entries twice: as text for the parser alone, and as World.wpt for the loads
// through a document.
struct WaypointWorld {
    test::TempDir home;
    SilentNotifier notifier;
    std::string text;
    WaypointWorld() {
        std::mt19937 random(5);
        // Names repeat: about 25 000 entries have two letters, and there are only 26 * 26 = 676
        // such names.
        std::uniform_int_distribution<int> length(2, 5), letter('A', 'Z');
        std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180);
        for (int i = 0; i < kEntries; ++i) {
            std::string name;
            for (int n = length(random); n > 0; --n)
                name.push_back(static_cast<char>(letter(random)));
            // The longest line is 5 + 1 + 10 + 1 + 11 + 1 = 29 characters, so nothing is cut off.
            char line[80];
            std::snprintf(line, sizeof line, "%5s\t%lf\t%lf\n", name.c_str(), lat(random),
                          lon(random));
            text += line;
        }
        // Converted before it is kept, so the parser benchmark sees the line ends that the file
        // has.
        text = ToCrLf(text);
        home.Write("World.wpt", text);
    }
};

WaypointWorld& TheWaypointWorld() {
    static WaypointWorld world;
    return world;
}

void BM_ParseWaypointText(benchmark::State& state) {
    const std::string& text = TheWaypointWorld().text;
    for (auto _ : state) benchmark::DoNotOptimize(ParseWaypointText(text).entries.data());
    state.counters["entries/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kEntries, benchmark::Counter::kIsRate);
}

// Reading the text, adding its records and writing the companion.
void BM_ParseAndCompileWaypointFile(benchmark::State& state) {
    // Each iteration must look like a first start. The untimed part removes the companion, which a
    // later load could otherwise read in place of the text, empties the database and resets the
    // count of files loaded.
    WaypointWorld& world = TheWaypointWorld();
    CKivDoc doc(world.home.path(), world.notifier);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(world.home.File("World.wpt.c"));
        doc.ClearDatabase();
        doc.waypointFilesLoaded = 0;
        state.ResumeTiming();
        doc.LoadWaypointRouteFiles();
    }
    state.counters["records"] = doc.recordCount;
}

void BM_LoadCompiledWaypointFile(benchmark::State& state) {
    WaypointWorld& world = TheWaypointWorld();
    CKivDoc doc(world.home.path(), world.notifier);
    // This untimed load leaves a companion behind. The text file is then aged, so that it does not
    // look newer than the companion and the timed loads need not parse it.
    doc.LoadWaypointRouteFiles();
    world.home.SetAge("World.wpt", 100);
    for (auto _ : state) {
        state.PauseTiming();
        doc.ClearDatabase();
        doc.waypointFilesLoaded = 0;
        state.ResumeTiming();
        doc.LoadWaypointRouteFiles();
    }
    // The database is cleared before each load, so this is the count of one load, not a sum.
    state.counters["records"] = doc.recordCount;
}

} // namespace

BENCHMARK(BM_ParseWaypointText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndCompileWaypointFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCompiledWaypointFile)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
