// One aircraft update of the map with 96 AI aircraft and 50 network peers
// (the lists' bookkeeping, the pictures, the overlay redrawn where it changed
// and those places shown) against one full drawing of the demo scenery (drawn
// and shown) in the same 1600 by 1000 window.

#include "BenchRatios.h"
#include "GuiApplication.h"
#include "app/overlay/AircraftOverlay.h"
#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "link/AircraftLists.h"
#include "map/FancyMaps.h"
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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kiv::bench {

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kTraffic = 96;
constexpr int kPeers = 50;

// The demo scenery as the program's first start leaves the program
// directory and shows it: with the outline and line maps made from GSHHG
// when that is installed, zoomed to fit the demo.
struct Demo {
    test::TempDir home;
    SilentNotifier notifier;
    std::unique_ptr<CKivDoc> doc;
    std::unique_ptr<CFancyMaps> fancyMaps;
    ViewOptions options;
    Viewport view;
    QImage map{kWidth, kHeight, QImage::Format_RGB32};
    MapScene Scene() const {
        MapScene scene(*doc, options);
        scene.fancyMaps = fancyMaps.get();
        return scene;
    }
    Demo() {
        EnsureGuiApplication();
        if (!SeedProgramDirectory(home.path(), DataDirectory(), notifier))
            std::fprintf(stderr, "the program directory is not complete\n");
        doc = std::make_unique<CKivDoc>(home.path(), notifier);
        fancyMaps = std::make_unique<CFancyMaps>(home.path(), notifier);
        LoadNamedList(*doc, kDemoListName);
        view.Resize(kWidth, kHeight);
        view.TakeSurfaceSize(kWidth, kHeight, false);
        view.ZoomToFit(doc->records);
        view.TakeSurfaceSize(kWidth, kHeight, false);
        QPainter painter(&map);
        MapRenderer().Draw(painter, view, Scene());
        if (const char* peek = std::getenv("KIV_BENCH_PEEK")) map.save(peek);
    }
};

Demo& TheDemo() {
    static Demo demo;
    return demo;
}

// One aircraft of the update's load: the simulator's AI traffic flies near
// the own aircraft (within some 25 nm), the other copies' aircraft anywhere
// over the demo region.
struct Flight {
    SourceAddress source;
    AircraftState state;
};

std::vector<Flight> MakeFlights(const Viewport& view) {
    const double centerLat = (view.viewNorth + view.viewSouth) / 2;
    const double centerLon = (view.viewEast + view.viewWest) / 2;
    std::vector<Flight> flights;
    auto add = [&](SourceAddress source, int i, double spread) {
        Flight flight{source, {}};
        AircraftState& state = flight.state;
        state.latitude = centerLat + ((i * 7919) % 1000 / 1000.0 - 0.5) * spread;
        state.longitude = centerLon + ((i * 104729) % 1000 / 1000.0 - 0.5) * spread * 1.5;
        state.heading = (i * 37) % 360;
        state.altitude = 3000 + i * 100;
        state.groundSpeed = 120 + i;
        state.magVar = 16;
        if (i % 2 == 0) SetCallsign(state, "N" + std::to_string(1000 + i));
        flights.push_back(flight);
    };
    add(OwnAircraftSource(), 0, 0);
    for (int slot = 0; slot < kTraffic; ++slot) add(TrafficSource(slot), slot + 1, 0.8);
    for (int peer = 0; peer < kPeers; ++peer)
        add(NetworkSource(0x0A000001u + static_cast<uint32_t>(peer), 47747), kTraffic + 1 + peer,
            7);
    return flights;
}

// Legs of five minutes flown back and forth keep the traffic where it
// started, however many updates the bench runs.
constexpr int kUpdatesPerLeg = 60;

// What the link thread and the network receiver hand over between two
// updates: every aircraft `seconds` of flight further on, or (seconds 0)
// every one a few pixels away, so that every picture changes.
void FlyOn(std::vector<Flight>& flights, double seconds, int round, AircraftLists& lists) {
    const MapLockHold hold;
    AircraftList& incoming = lists.Incoming(hold);
    for (Flight& flight : flights) {
        AircraftState& state = flight.state;
        if (seconds > 0) {
            if (round % kUpdatesPerLeg == 0) state.heading = std::fmod(state.heading + 180, 360);
            const double nm = state.groundSpeed * seconds / 3600;
            state.latitude += nm / 60 * std::cos(state.heading * kDegToRad);
            state.longitude += nm / 60 * std::sin(state.heading * kDegToRad) /
                               std::cos(state.latitude * kDegToRad);
        } else {
            state.latitude += (round % 2 == 0 ? 0.04 : -0.04);
        }
        AircraftEntry entry;
        entry.source = flight.source;
        entry.state = state;
        incoming.AddOrReplace(entry);
    }
}

// One update as the map window makes it: the lists' bookkeeping, the
// pictures, the overlay redrawn where they changed, and those places shown
// in the window. The incoming aircraft are the link's work, not timed.
void AircraftUpdate(benchmark::State& state, double seconds) {
    Demo& demo = TheDemo();
    AircraftLists lists;
    QImage window = demo.map; // the window shows the map
    window.detach();
    const QFont font("Arial", 8);
    std::vector<Flight> flights = MakeFlights(demo.view);
    AircraftOverlay overlay;
    overlay.TakeMap(demo.map);
    int round = 0;
    size_t drawn = 0;
    double areaShown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FlyOn(flights, seconds, ++round, lists);
        state.ResumeTiming();
        QRegion changed;
        {
            const MapLockHold hold;
            lists.UpdateShown(hold, 1000 + round, {});
            const AircraftList& shown = lists.Shown(hold);
            changed = overlay.Show(PicturesOf(shown, demo.view, OwnAircraftSource()),
                                   FlyToLabel(12.3 + round * 0.1, 120), font);
            drawn = shown.size();
        }
        QPainter painter(&window);
        for (const QRect& area : changed) painter.drawImage(area.topLeft(), overlay.image(), area);
        for (const QRect& area : changed) areaShown += area.width() * area.height();
    }
    state.counters["aircraft"] = static_cast<double>(drawn);
    int inView = 0;
    for (const Flight& flight : flights)
        inView += demo.view.LatLonToWindow(flight.state.longitude, flight.state.latitude).visible;
    state.counters["in view"] = inView;
    state.counters["window share"] =
        areaShown / static_cast<double>(state.iterations()) / (kWidth * kHeight);
}

// A full drawing of the map as the program makes it: drawn into an image,
// then the whole window shown.
void BM_DrawDemoMap(benchmark::State& state) {
    Demo& demo = TheDemo();
    MapRenderer renderer;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QImage window(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        {
            QPainter painter(&image);
            renderer.Draw(painter, demo.view, demo.Scene());
        }
        QPainter painter(&window);
        painter.drawImage(0, 0, image);
    }
    state.counters["records"] = static_cast<double>(demo.doc->records.size());
}

// Five seconds of flight between updates, the link's default.
void BM_AircraftUpdate(benchmark::State& state) {
    AircraftUpdate(state, 5);
}
void BM_AircraftUpdateEveryPictureMoved(benchmark::State& state) {
    AircraftUpdate(state, 0);
}

} // namespace

BENCHMARK(BM_DrawDemoMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AircraftUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AircraftUpdateEveryPictureMoved)->Unit(benchmark::kMillisecond);
const bool kAircraftUpdateRatio =
    AddRatioAtMost("aircraft update (96 AI, 50 peers, 5 s apart) / demo map drawing",
                   "BM_AircraftUpdate", "BM_DrawDemoMap", 0.10);
const bool kAircraftUpdateMovedRatio =
    AddRatioAtMost("aircraft update (96 AI, 50 peers, every picture moved) / demo map drawing",
                   "BM_AircraftUpdateEveryPictureMoved", "BM_DrawDemoMap", 0.10);

} // namespace kiv::bench
