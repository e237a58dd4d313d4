// The fancy maps over a made-up line file of 20 000 segments of 200 strokes
// spread over the world: a zoomed-in view and the whole world, each against
// decoding every stroke of the file, which is what a drawing would cost
// without the dictionary's boxes and the minimum magnifications.

#include "BenchRatios.h"
#include "map/CbdFile.h"
#include "map/FancyMaps.h"
#include "platform/MappedFile.h"
#include "support/CbdWriter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <random>

namespace kiv::bench {

namespace {

// The work of one full decoding pass is the product of these two: 20 000 * 200 = 4 000 000
// strokes.
constexpr int kSegments = 20000;
constexpr int kStrokes = 200;

// Members are built in this order, so the directory exists before file is named in it and before
// the constructor writes to it. The seed is fixed, so the strokes repeat from run to run.
struct LineWorld {
    test::TempDir dir;
    SilentNotifier notifier;
    std::string file = dir.File("world_cil.cbd");

    LineWorld() {
        std::mt19937 random(11);
        // Starting points are in seconds of arc: 80 * 3600 = 288 000 is 80 degrees.
        std::uniform_int_distribution<int32_t> lat(-80 * 3600, 80 * 3600),
            lon(-179 * 3600, 179 * 3600);
        std::uniform_int_distribution<int> step(-60, 60), rank(1, 4);
        std::vector<test::CbdSegmentSpec> segments;
        for (int i = 0; i < kSegments; ++i) {
            test::CbdSegmentSpec segment{
                lon(random), lat(random), {}, static_cast<int16_t>(rank(random)), std::nullopt};
            for (int j = 0; j < kStrokes; ++j)
                segment.strokes.push_back({step(random), step(random)});
            segments.push_back(std::move(segment));
        }
        dir.Write("world_cil.cbd", test::WriteCbd(segments));
        FancyMapSettings settings; // category i from magnification i % 16
        dir.Write("Kiv.vis", FormatFancyMapSettings(settings));
    }
};

// The world is built on the first call, by whichever benchmark runs first. Callers make that call
// ahead of their timed loop, so writing the file is not measured.
LineWorld& TheLineWorld() {
    static LineWorld world;
    return world;
}

FancyMapFrame View(int zoom) {
    FancyMapFrame frame;
    frame.width = 1024;
    frame.height = 768;
    // Magnification doubles with the level: level 1 gives 1, level 7 gives 1 << 6 = 64. A level
    // below 1 would shift by a negative count, which is undefined.
    frame.magnification = 1 << (zoom - 1);
    frame.centerLat = 45;
    frame.centerLon = 10;
    return frame;
}

void BM_FancyMapsDecodeAll(benchmark::State& state) {
    LineWorld& world = TheLineWorld();
    MappedFile file;
    file.Open(world.file);
    const ByteReader bytes = file.reader();
    int64_t checksum = 0;
    for (auto _ : state) {
        const CbdHeader header = *ReadCbdHeader(bytes);
        for (size_t i = 0; i < static_cast<size_t>(header.segmentCount); ++i) {
            const CbdEntry entry = *ReadCbdEntry(bytes, CbdEntryOffset(header, i));
            const CbdSegmentStart start = *ReadCbdSegmentStart(bytes, entry.segmentOffset);
            // Strokes vary in encoded length, so the next one is found only by adding the bytes
            // the last one took. The first stands right after the segment's header.
            size_t at = size_t{entry.segmentOffset} + kCbdSegmentHeaderBytes;
            for (int j = 0; j < start.strokeCount; ++j) {
                const CbdStroke stroke = *DecodeCbdStroke(bytes, at);
                at += stroke.bytes;
                checksum += stroke.dLon + stroke.dLat;
            }
        }
    }
    // The sum depends on every decoded stroke, so the compiler cannot drop the decoding.
    benchmark::DoNotOptimize(checksum);
}

void Draw(benchmark::State& state, int zoom) {
    LineWorld& world = TheLineWorld();
    // One object serves all iterations, so its construction is not timed.
    CFancyMaps maps(world.dir.path(), world.notifier);
    size_t points = 0;
    for (auto _ : state) {
        const MapStrokes strokes = maps.DrawFancyMaps(View(zoom));
        for (const MapPolyline& line : strokes.polylines) points += line.points.size();
    }
    // points grows over all iterations; the quotient is the number of points in one drawing.
    state.counters["points"] = static_cast<double>(points / state.iterations());
}

void BM_FancyMapsZoomedIn(benchmark::State& state) {
    Draw(state, 7);
}

void BM_FancyMapsWholeWorld(benchmark::State& state) {
    Draw(state, 1);
}

// Initialising this constant is what makes the AddRatio call. The benchmarks are named by strings,
// so renaming a function means changing them too.
[[maybe_unused]] const bool kZoomedRegistered =
    AddRatio("fancy maps zoomed in (level 7) vs decoding every stroke", "BM_FancyMapsDecodeAll",
             "BM_FancyMapsZoomedIn", 10);
[[maybe_unused]] const bool kWholeRegistered =
    AddRatio("fancy maps whole world vs decoding every stroke", "BM_FancyMapsDecodeAll",
             "BM_FancyMapsWholeWorld", 2);

} // namespace

BENCHMARK(BM_FancyMapsDecodeAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FancyMapsZoomedIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FancyMapsWholeWorld)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
