// Loading the synthetic world's scenery list: file by file from its BGL
// files, and from its compiled list.

#include "BglWorld.h"
#include "platform/Files.h"
#include "scenery/SceneryLists.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/time.h>

namespace kiv::bench {

namespace {

// The world in the program directory of a document, with its list saved
// compiled (and the list made older, so the compiled form is the one used).
struct ListWorld {
    test::TempDir home;
    WorldSummary summary;
    SilentNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    ListWorld() {
        std::string error;
        if (!WriteBglWorld(home.path(), WorldOptions{}, summary, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        LoadNamedList(doc, kWorldListName);
        doc.SaveCompiledList();
        const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
        ::utimes(JoinPath(home.path(), kWorldListName).c_str(), old);
    }
};

ListWorld& TheListWorld() {
    static ListWorld world;
    return world;
}

void BM_LoadWorldListFromBglFiles(benchmark::State& state) {
    ListWorld& world = TheListWorld();
    const std::string compiled = JoinPath(world.home.path(), std::string(kWorldListName) + ".c");
    const std::string aside = compiled + ".aside";
    std::rename(compiled.c_str(), aside.c_str());
    for (auto _ : state) LoadNamedList(world.doc, kWorldListName);
    std::rename(aside.c_str(), compiled.c_str());
    state.counters["records"] = world.doc.recordCount;
}

void BM_LoadWorldListCompiled(benchmark::State& state) {
    ListWorld& world = TheListWorld();
    for (auto _ : state) LoadNamedList(world.doc, kWorldListName);
    state.counters["records"] = world.doc.recordCount;
    state.counters["compiled"] = world.doc.compiledListCurrent;
}

} // namespace

BENCHMARK(BM_LoadWorldListFromBglFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWorldListCompiled)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
