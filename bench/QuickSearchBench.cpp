// The quick search on a made-up world as big as the whole world's navigation
// data (278 603 records: airports, runways, ILS with their markers, ATIS,
// VORs and NDBs from the synthetic scenery, then fixes and airway segments
// up to the count): each keystroke of a few codes and names typed letter by
// letter, the slowest held to 20 ms, and the time to make the index.

#include "BenchRatios.h"
#include "BglWorld.h"
#include "database/QuickSearchIndex.h"
#include "scenery/SceneryLists.h"
#include "support/TempDir.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>

namespace kiv::bench {

namespace {

constexpr size_t kWorldRecords = 278603;
// The whole world's share of fixes among what is not scenery (119 720 fixes,
// 76 635 airway segments).
constexpr double kFixShare = 119720.0 / (119720 + 76635);
// About 82 000 scenery records, as in the whole world.
constexpr int kSceneryFiles = 232;
constexpr double kLimitSeconds = 0.020;

// What the user types, a letter at a time: each text before it is whole is a keystroke too.
const std::vector<std::string> kTyped = {"KSEA", "SEATTLE", "SPRING LAKE", "V23",
                                         "16L",  "UL607",   "ZZZZZ"};

struct SearchWorld {
    test::TempDir home;
    SilentNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    QuickSearchIndex index;
    std::vector<std::string> keystrokes;

    SearchWorld() {
        WorldSummary summary;
        std::string error;
        if (!WriteBglWorld(home.path(), WorldOptions{kSceneryFiles, 1}, summary, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        LoadNamedList(doc, kWorldListName);
        AddSeattle();
        AddFixesAndAirways();
        doc.RebuildTypeIndexes();
        for (const std::string& text : kTyped)
            for (size_t length = 1; length <= text.size(); ++length)
                keystrokes.push_back(text.substr(0, length));
    }

    void Add(NavaidType type, double lat, double lon, const std::string& ident,
             const std::string& name, double extra2 = 0, double extra3 = 0) {
        doc.AddRecord(type, lat, lon, 0, 0, ident, name, 0, extra2, extra3, "world.bgl");
    }

    // What the typed texts are meant to find.
    void AddSeattle() {
        Add(NavaidType::Airport, 47.449, -122.309, "KSEA", "SEATTLE-TACOMA INTL");
        Add(NavaidType::Vor, 47.435, -122.31, "SEA", "SEATTLE");
        Add(NavaidType::Airport, 47.53, -122.30, "KBFI", "BOEING FIELD KING COUNTY");
        Add(NavaidType::Waypoint, 47.6, -122.4, "SEATL", "SEATL");
    }

    // Fixes of five random letters and airways of the usual names ("V23",
    // "UL607") of a dozen or more segments each, until the world is whole.
    void AddFixesAndAirways() {
        std::mt19937 random(278603);
        std::uniform_real_distribution<double> lat(-60, 72), lon(-180, 180), step(-1.5, 1.5);
        std::uniform_int_distribution<int> letter(0, 25), number(1, 999), legs(8, 30), prefix(0, 9);
        const char* const prefixes[] = {"V", "J", "A", "B", "G", "R", "W", "UL", "UN", "T"};
        const size_t missing = kWorldRecords - std::min(kWorldRecords, doc.records.size());
        const auto fixes = static_cast<size_t>(static_cast<double>(missing) * kFixShare);
        for (size_t i = 0; i < fixes; ++i) {
            std::string ident;
            for (int k = 0; k < 5; ++k) ident.push_back(static_cast<char>('A' + letter(random)));
            Add(NavaidType::Waypoint, lat(random), lon(random), ident, ident);
        }
        while (doc.records.size() < kWorldRecords) {
            const std::string name = prefixes[prefix(random)] + std::to_string(number(random));
            double fromLat = lat(random), fromLon = lon(random);
            for (int leg = legs(random); leg > 0 && doc.records.size() < kWorldRecords; --leg) {
                const double toLat = std::clamp(fromLat + step(random), -89.0, 89.0);
                const double toLon = std::remainder(fromLon + step(random), 360.0);
                Add(NavaidType::RouteSegment, fromLat, fromLon, name, name, toLat, toLon);
                fromLat = toLat;
                fromLon = toLon;
            }
        }
    }
};

SearchWorld& TheSearchWorld() {
    static SearchWorld world;
    return world;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration types every text; its time is that of its slowest keystroke.
void BM_QuickSearchWorstKeystroke(benchmark::State& state) {
    SearchWorld& world = TheSearchWorld();
    world.index.Update(world.doc);
    double worst = 0, total = 0;
    int64_t keystrokes = 0, found = 0;
    std::string worstText;
    for (auto _ : state) {
        double worstOfPass = 0;
        for (const std::string& text : world.keystrokes) {
            const auto start = std::chrono::steady_clock::now();
            const std::vector<int> matches = world.index.Find(world.doc, text);
            const double seconds = SecondsSince(start);
            benchmark::DoNotOptimize(matches.data());
            found += static_cast<int64_t>(matches.size());
            total += seconds;
            ++keystrokes;
            worstOfPass = std::max(worstOfPass, seconds);
            if (seconds > worst) {
                worst = seconds;
                worstText = text;
            }
        }
        state.SetIterationTime(worstOfPass);
    }
    state.counters["records"] = static_cast<double>(world.doc.records.size());
    state.counters["keystrokes"] = static_cast<double>(world.keystrokes.size());
    state.counters["mean_ms"] = total / static_cast<double>(std::max<int64_t>(keystrokes, 1)) * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["shown"] =
        static_cast<double>(found) / static_cast<double>(std::max<int64_t>(keystrokes, 1));
    state.SetLabel("slowest \"" + worstText + "\"");
}

// The index made afresh from the whole world, as the first query after a
// load makes it.
void BM_QuickSearchIndexBuild(benchmark::State& state) {
    SearchWorld& world = TheSearchWorld();
    for (auto _ : state) {
        QuickSearchIndex fresh;
        fresh.Update(world.doc);
        benchmark::DoNotOptimize(fresh);
    }
    state.counters["records"] = static_cast<double>(world.doc.records.size());
}

[[maybe_unused]] const bool kBoundRegistered =
    AddTimeAtMost("quick search, slowest keystroke on 278 603 records",
                  "BM_QuickSearchWorstKeystroke", kLimitSeconds);

} // namespace

BENCHMARK(BM_QuickSearchWorstKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickSearchIndexBuild)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
