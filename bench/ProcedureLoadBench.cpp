// Loads that must grow with the input, not with its square: the procedure
// file of 10 000 and of 40 000 airports, read as XML and from its cache, and
// a BGL file of 20 000 and of 80 000 NDBs, each both in the AFD block and as
// an embedded NDB object the scan must recognise. Four times the input may
// take at most 4.5 times as long.

#include "BenchRatios.h"
#include "database/KivDoc.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "procedures/DpStarDb.h"
#include "scenery/BglReader.h"
#include "scenery/BglWriter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <map>
#include <stdexcept>

namespace kiv::bench {

namespace {

// A dpstar.xml of `count` airports, each with one DP and one STAR, and its cache.
struct ProcedureFiles {
    test::TempDir dir;
    std::string xml = dir.File("dpstar.xml");
    std::string cache = dir.File("dpstar.xml.c");
    explicit ProcedureFiles(int count) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DPs-STARs>\n";
        for (int i = 0; i < count; ++i) {
            const std::string icao = "K" + std::to_string(100000 + i);
            text += "<Airport icao=\"" + icao + "\"><DP name=\"DEP\"><Waypoint name=\"W" +
                    std::to_string(i) +
                    "\" lat=\"47.5\" lon=\"-122.3\"/></DP><STAR name=\"ARR\"><Waypoint "
                    "name=\"X\" lat=\"47.6\" lon=\"-122.4\"/></STAR></Airport>\n";
        }
        text += "</DPs-STARs>\n";
        SilentNotifier quiet;
        CDpStarDb db;
        if (!WriteFileAtomically(xml, text) || db.LoadXml(xml, quiet) != XmlLoad::Parsed ||
            !db.SaveCache(cache))
            throw std::runtime_error("cannot write " + xml);
    }
};

ProcedureFiles& Files(int count) {
    static std::map<int, ProcedureFiles> files;
    return files.try_emplace(count, count).first->second;
}

void LoadXml(benchmark::State& state, int count) {
    const ProcedureFiles& files = Files(count);
    SilentNotifier quiet;
    for (auto _ : state) {
        CDpStarDb db;
        benchmark::DoNotOptimize(db.LoadXml(files.xml, quiet));
        if (db.airports.size() != static_cast<size_t>(count)) state.SkipWithError("lost airports");
    }
}

void LoadCache(benchmark::State& state, int count) {
    const ProcedureFiles& files = Files(count);
    for (auto _ : state) {
        CDpStarDb db;
        if (!db.LoadCache(files.cache) || db.airports.size() != static_cast<size_t>(count))
            state.SkipWithError("the cache does not load");
    }
}

void BM_DpStarXml10000(benchmark::State& state) {
    LoadXml(state, 10000);
}
void BM_DpStarXml40000(benchmark::State& state) {
    LoadXml(state, 40000);
}
void BM_DpStarCache10000(benchmark::State& state) {
    LoadCache(state, 10000);
}
void BM_DpStarCache40000(benchmark::State& state) {
    LoadCache(state, 40000);
}

// A file whose AFD block holds `count` NDB directories and whose object data
// holds the same NDBs again as embedded objects, 0.5 degree apart.
struct NdbFile {
    test::TempDir dir;
    std::string path = dir.File("ndbs.bgl");
    explicit NdbFile(int count) {
        bgl::BglWriter writer;
        bgl::AfdBlock block;
        for (int i = 0; i < count; ++i) {
            const double lat = -80 + (i / 300) * 0.5;
            const double lon = -150 + (i % 300) * 0.5;
            const double khz = 200 + i % 500;
            const std::string ident = "N" + std::to_string(i % 10000);
            block.subRecords.push_back(
                {0x50004, ident, {bgl::AfdNavaid{3, 0, lat, lon, 0, 0, khz, ident}}});
            writer.objectData.push_back(bgl::NdbObject{lat, lon, 0, khz, ident});
        }
        writer.afd = {block};
        if (!writer.Write(path)) throw std::runtime_error("cannot write " + path);
    }
};

void ReadNdbFile(benchmark::State& state, int count) {
    static std::map<int, NdbFile> files;
    const NdbFile& file = files.try_emplace(count, count).first->second;
    SilentNotifier quiet;
    for (auto _ : state) {
        CKivDoc doc("/nonexistent", quiet);
        ReadBglFile(doc, file.path);
        if (doc.records.size() != static_cast<size_t>(count))
            state.SkipWithError("the embedded NDBs were not all recognised");
    }
}

void BM_EmbeddedNdbScan20000(benchmark::State& state) {
    ReadNdbFile(state, 20000);
}
void BM_EmbeddedNdbScan80000(benchmark::State& state) {
    ReadNdbFile(state, 80000);
}

const bool kRatios = AddRatioAtMost("dpstar.xml of 4x the airports (time)", "BM_DpStarXml40000",
                                    "BM_DpStarXml10000", 4.5) &&
                     AddRatioAtMost("dpstar.xml.c of 4x the airports (time)", "BM_DpStarCache40000",
                                    "BM_DpStarCache10000", 4.5) &&
                     AddRatioAtMost("embedded NDB scan of 4x the NDBs (time)",
                                    "BM_EmbeddedNdbScan80000", "BM_EmbeddedNdbScan20000", 4.5);

} // namespace

BENCHMARK(BM_DpStarXml10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DpStarXml40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DpStarCache10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DpStarCache40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmbeddedNdbScan20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmbeddedNdbScan80000)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
