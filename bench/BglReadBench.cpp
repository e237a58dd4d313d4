// Reading BGL files. One 64 MiB AFD-tagged file read whole (AFD block, NDB
// object scan, classic sections, runway scan) against a plain memchr pass
// over the same mapped bytes: the read must keep at least a quarter of
// memchr's speed. And the whole synthetic world read as a scenery list
// loads it, file after file, with the type indexes rebuilt at the end.

#include "BenchRatios.h"
#include "BglWorld.h"
#include "platform/Files.h"
#include "platform/MappedFile.h"
#include "platform/TextLines.h"
#include "scenery/BglReader.h"
#include "support/TempDir.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <stdexcept>

namespace kiv::bench {

namespace {

constexpr size_t kLargeFileBytes = size_t{64} << 20;

struct LargeFile {
    test::TempDir dir;
    std::string path = dir.File("apx64mib.bgl");
    WorldSummary summary;
    MappedFile mapped;
    int rarestByte = 0; // the memchr pass looks for it: the fewest stops, the fastest pass
    LargeFile() {
        if (!WriteLargeAfdFile(path, kLargeFileBytes, 64, summary) || !mapped.Open(path))
            throw std::runtime_error("cannot write " + path);
        std::array<size_t, 256> counts{};
        for (const std::byte b : mapped.bytes()) ++counts[std::to_integer<size_t>(b)];
        rarestByte =
            static_cast<int>(std::min_element(counts.begin(), counts.end()) - counts.begin());
    }
};

LargeFile& TheLargeFile() {
    static LargeFile file;
    return file;
}

void BM_MemchrPass64MiB(benchmark::State& state) {
    const LargeFile& file = TheLargeFile();
    const auto* begin = reinterpret_cast<const char*>(file.mapped.bytes().data());
    const char* end = begin + file.mapped.size();
    size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const char* at = begin;
             (at = static_cast<const char*>(std::memchr(at, file.rarestByte, end - at))); ++at)
            ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.mapped.size()));
    state.counters["hits"] = static_cast<double>(hits);
}

void BM_ReadBglFile64MiB(benchmark::State& state) {
    const LargeFile& file = TheLargeFile();
    SilentNotifier notifier;
    CKivDoc doc{file.dir.path(), notifier};
    for (auto _ : state) {
        doc.ClearDatabase();
        doc.sourceFiles.push_back(file.path);
        if (ReadBglFile(doc, file.path) != kBglRead) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.mapped.size()));
    state.counters["records"] = doc.recordCount;
    state.counters["written"] = file.summary.records();
}

struct World {
    test::TempDir dir;
    WorldSummary summary;
    std::vector<std::string> files;
    World() {
        std::string error;
        if (!WriteBglWorld(dir.path(), WorldOptions{}, summary, error))
            throw std::runtime_error(error);
        files = SplitLines(*ReadWholeFile(summary.listPath));
    }
};

// Every file of the list into one database, as the list loader reads them.
void BM_ReadSyntheticWorld(benchmark::State& state) {
    static World world;
    SilentNotifier notifier;
    CKivDoc doc{world.dir.path(), notifier};
    for (auto _ : state) {
        doc.ClearDatabase();
        for (const std::string& path : world.files) {
            doc.currentFile = path;
            doc.sourceFiles.push_back(path);
            if (ReadBglFile(doc, path) != kBglRead) state.SkipWithError("read failed");
            ++doc.currentFileIndex;
        }
        doc.RebuildTypeIndexes();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * world.summary.bytes);
    state.counters["files"] = static_cast<double>(world.files.size());
    state.counters["records"] = doc.recordCount;
    state.counters["written"] = world.summary.records();
}

// memchr time / read time: the read's share of memchr's speed.
const bool kRatio = (AddRatio("BGL read of 64 MiB vs memchr pass (speed share)",
                              "BM_MemchrPass64MiB", "BM_ReadBglFile64MiB", 0.25),
                     true);

} // namespace

BENCHMARK(BM_MemchrPass64MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBglFile64MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSyntheticWorld)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
