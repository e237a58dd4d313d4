// One aircraft update of the map with 96 AI aircraft and 50 network peers
// (the lists' bookkeeping, the pictures, and the window shown again with the
// overlay on top) against one full drawing of the demo scenery in the same
// 1600 by 1000 window.

#include "BenchRatios.h"
#include "GuiApplication.h"
#include "app/AircraftOverlay.h"
#include "database/KivDoc.h"
#include "link/AircraftLists.h"
#include "map/MapRenderer.h"
#include "navdata/InstallDemo.h"
#include "platform/DataDirectory.h"
#include "platform/Notifier.h"
#include "scenery/SceneryLists.h"
#include "seed/SeedProgramDirectory.h"
#include "support/TempDir.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kiv::bench {

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kTraffic = 96;
constexpr int kPeers = 50;

// The demo scenery alone, or as the program's first start leaves the
// program directory (with the outline maps made from GSHHG when it is there).
struct Demo {
    test::TempDir home;
    SilentNotifier notifier;
    std::unique_ptr<CKivDoc> doc;
    ViewOptions options;
    Viewport view;
    QImage map{kWidth, kHeight, QImage::Format_RGB32};
    explicit Demo(bool seeded) {
        EnsureGuiApplication();
        const bool installed = seeded ? SeedProgramDirectory(home.path(), DataDirectory(), notifier)
                                      : InstallDemo(home.path(), DataDirectory(), notifier);
        if (!installed) std::fprintf(stderr, "the program directory is not complete\n");
        doc = std::make_unique<CKivDoc>(home.path(), notifier);
        LoadNamedList(*doc, kDemoListName);
        view.Resize(kWidth, kHeight);
        view.TakeSurfaceSize(kWidth, kHeight, false);
        view.ZoomToFit(doc->records);
        view.TakeSurfaceSize(kWidth, kHeight, false);
        QPainter painter(&map);
        MapRenderer().Draw(painter, view, MapScene(*doc, options));
        if (const char* peek = std::getenv("KIV_BENCH_PEEK")) map.save(peek);
    }
};

Demo& TheDemo() {
    static Demo demo(false);
    return demo;
}
Demo& TheSeededDemo() {
    static Demo demo(true);
    return demo;
}

void DrawDemo(benchmark::State& state, Demo& demo) {
    MapRenderer renderer;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        renderer.Draw(painter, demo.view, MapScene(*demo.doc, demo.options));
    }
    state.counters["records"] = static_cast<double>(demo.doc->records.size());
}

void BM_DrawDemoMap(benchmark::State& state) {
    DrawDemo(state, TheDemo());
}
void BM_DrawSeededDemoMap(benchmark::State& state) {
    DrawDemo(state, TheSeededDemo());
}

// Every aircraft reports a little further on each time, as the link thread
// and the network receiver hand them over between two updates.
void FillIncoming(AircraftLists& lists, double centreLat, double centreLon, int round) {
    const MapLockHold hold;
    AircraftList& incoming = lists.Incoming(hold);
    auto add = [&](SourceAddress source, int i) {
        AircraftEntry entry;
        entry.source = source;
        entry.state.latitude = centreLat + (i % 13 - 6) * 0.05 + round * 1e-4;
        entry.state.longitude = centreLon + (i / 13 - 6) * 0.05;
        entry.state.heading = (i * 37) % 360;
        entry.state.altitude = 3000 + i * 100;
        entry.state.groundSpeed = 120 + i;
        if (i % 2 == 0) SetCallsign(entry.state, "N" + std::to_string(1000 + i));
        incoming.AddOrReplace(entry);
    };
    add(OwnAircraftSource(), 0);
    for (int slot = 0; slot < kTraffic; ++slot) add(TrafficSource(slot), slot + 1);
    for (int peer = 0; peer < kPeers; ++peer)
        add(NetworkSource(0x0A000001u + static_cast<uint32_t>(peer), 47747), kTraffic + 1 + peer);
}

// The update's own work: the lists' bookkeeping and the pictures; with
// `paint`, the window shown again with the overlay on top.
void AircraftUpdate(benchmark::State& state, bool paint) {
    Demo& demo = TheDemo();
    AircraftLists lists;
    // The window's backing store on a 24-bit X display, as the map's own image.
    QImage window(kWidth, kHeight, QImage::Format_RGB32);
    const QFont font("Arial", 8);
    const double centreLat = (demo.view.viewNorth + demo.view.viewSouth) / 2;
    const double centreLon = (demo.view.viewEast + demo.view.viewWest) / 2;
    int round = 0;
    size_t drawn = 0;
    AircraftOverlay overlay; // lives as long as the map window, as in the program
    for (auto _ : state) {
        FillIncoming(lists, centreLat, centreLon, ++round);
        overlay.pictures.clear();
        {
            const MapLockHold hold;
            lists.UpdateShown(hold, 1000 + round, [](const AircraftEntry&) {});
            PictureFrame frame;
            frame.middleLatitude = centreLat;
            for (const AircraftEntry& entry : lists.Shown(hold)) {
                const WindowPoint at =
                    demo.view.LatLonToWindow(entry.state.longitude, entry.state.latitude);
                frame.x = at.x;
                frame.y = at.y;
                overlay.pictures.push_back(MakeAircraftPicture(entry, frame, false));
            }
        }
        overlay.flyToLabel = FlyToLabel(12.3, 120);
        drawn = overlay.pictures.size();
        if (!paint) {
            benchmark::DoNotOptimize(overlay);
            continue;
        }
        QPainter painter(&window);
        painter.drawImage(0, 0, demo.map);
        overlay.Paint(painter, font, kWidth, kHeight);
    }
    state.counters["aircraft"] = static_cast<double>(drawn);
}

void BM_AircraftUpdate(benchmark::State& state) {
    AircraftUpdate(state, true);
}
void BM_AircraftUpdateLists(benchmark::State& state) {
    AircraftUpdate(state, false);
}

} // namespace

BENCHMARK(BM_DrawDemoMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSeededDemoMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AircraftUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AircraftUpdateLists)->Unit(benchmark::kMillisecond);
const bool kAircraftUpdateRatio =
    AddRatioAtMost("aircraft update (96 AI, 50 peers) / demo map drawing", "BM_AircraftUpdate",
                   "BM_DrawDemoMap", 0.10);
const bool kAircraftUpdateSeededRatio =
    AddRatioAtMost("aircraft update (96 AI, 50 peers) / demo map drawing with the seeded maps",
                   "BM_AircraftUpdate", "BM_DrawSeededDemoMap", 0.10);

} // namespace kiv::bench
