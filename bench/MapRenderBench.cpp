// The map drawing: the whole synthetic world at zoom level 1 in a 1600 by
// 1000 image with the default options, against QPainter drawing as many
// small crosses as the world has symbols into the same image; a view with
// 5000 labels against one with 2500; and the label placement alone.

#include "BenchRatios.h"
#include "BglWorld.h"
#include "GuiApplication.h"
#include "map/LabelPlacer.h"
#include "map/MapRenderer.h"
#include "scenery/SceneryLists.h"
#include "support/TempDir.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace kiv::bench {

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// The synthetic world of kiv_worldgen (about 106 000 records), loaded from
// its scenery list.
struct World {
    test::TempDir home;
    SilentNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    ViewOptions options;
    Viewport view;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    std::vector<QLine> crosses; // two lines per symbol the drawing shows
    World() {
        EnsureGuiApplication();
        WorldSummary summary;
        std::string error;
        if (!WriteBglWorld(home.path(), WorldOptions{}, summary, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        LoadNamedList(doc, kWorldListName);
        view.Resize(kWidth, kHeight);
        view.TakeSurfaceSize(kWidth, kHeight, false);
        // What the default options show at level 1: airport zones (of
        // airports, runways and ILSs), ATIS, waypoints, NDBs, VORs, GPS fixes.
        for (const NavaidRecord& r : doc.records) {
            switch (r.type) {
            case NavaidType::Airport:
            case NavaidType::Runway:
            case NavaidType::Ils:
            case NavaidType::Atis:
            case NavaidType::Waypoint:
            case NavaidType::Ndb:
            case NavaidType::Vor:
            case NavaidType::GpsFix: break;
            default: continue;
            }
            const WindowPoint p = view.LatLonToWindow(r.lon, r.lat);
            crosses.emplace_back(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
            crosses.emplace_back(p.x + 2, p.y - 1, p.x - 1, p.y + 2);
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_RenderWorldZoom1(benchmark::State& state) {
    World& world = TheWorld();
    MapRenderer renderer;
    for (auto _ : state) {
        QPainter painter(&world.image);
        renderer.Draw(painter, world.view, MapScene(world.doc, world.options));
    }
    state.counters["records"] = static_cast<double>(world.doc.records.size());
    state.counters["symbols"] = static_cast<double>(world.crosses.size() / 2);
}

// As many small crosses into the same image, clipped to it as the map
// drawing is (QPainter's raster engine is several times quicker with a clip
// rectangle than without), all in one call or two calls a cross.
void DrawCrosses(benchmark::State& state, bool oneCall) {
    World& world = TheWorld();
    for (auto _ : state) {
        QPainter painter(&world.image);
        painter.fillRect(0, 0, kWidth, kHeight, Qt::white);
        painter.setClipRect(0, 0, kWidth, kHeight);
        painter.setPen(Qt::red);
        if (oneCall)
            painter.drawLines(world.crosses.data(), static_cast<int>(world.crosses.size()));
        else
            for (const QLine& line : world.crosses) painter.drawLine(line);
    }
    state.counters["symbols"] = static_cast<double>(world.crosses.size() / 2);
}

void BM_DrawSmallCrosses(benchmark::State& state) {
    DrawCrosses(state, true);
}
void BM_DrawSmallCrossesOneByOne(benchmark::State& state) {
    DrawCrosses(state, false);
}

// Labels as the map makes them, at points spread as the synthetic world's
// navaids are (clustered around towns): boxed NDB and VOR labels, waypoint
// and airport names, ATIS boxes, each with its anchor.
struct LabelScene {
    struct Label {
        int x, y;
        LabelRect rect;
    };
    std::vector<Label> labels;
    LabelScene(int count, int width, int height, int towns, double spread, int scale) {
        std::mt19937 random(static_cast<uint32_t>(count));
        std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1);
        std::normal_distribution<double> offset(0, spread);
        std::uniform_int_distribution<int> kind(0, 9), letters(3, 30);
        std::vector<std::pair<int, int>> centers;
        for (int i = 0; i < towns; ++i) centers.emplace_back(x(random), y(random));
        std::uniform_int_distribution<size_t> town(0, centers.size() - 1);
        const int line = 13 * scale, letter = 6 * scale;
        for (int i = 0; i < count; ++i) {
            const auto [tx, ty] = centers[town(random)];
            const int ax = tx + static_cast<int>(offset(random));
            const int ay = ty + static_cast<int>(offset(random));
            const int k = kind(random);
            if (k < 5) { // a waypoint's name
                const int w = 5 * letter + 4;
                labels.push_back({ax, ay, {ax + 5, ay + 5, ax + 5 + w, ay + 5 + line}});
            } else if (k < 8) { // a boxed NDB or VOR label, two lines
                const int f = 48 * scale, w = letters(random) * letter / 2 + 4;
                labels.push_back({ax, ay, {ax - f, ay + f / 2, ax - f + w, ay + f / 2 + 2 * line}});
            } else if (k < 9) { // an airport's name, 10 pixels below
                const int w = letters(random) * letter;
                labels.push_back({ax, ay, {ax, ay + 11, ax + w, ay + 11 + line}});
            } else { // ATIS
                const int w = 11 * letter + 4;
                labels.push_back({ax, ay, {ax + 10, ay + 10, ax + 10 + w, ay + 10 + line}});
            }
        }
    }
};

void PlaceLabels(benchmark::State& state, const LabelScene& scene, int width, int height) {
    LabelPlacer placer;
    int64_t moved = 0, free = 0;
    for (auto _ : state) {
        placer.Reset(width, height);
        for (const LabelScene::Label& label : scene.labels) {
            placer.AddAnchor(label.x, label.y);
            const LabelRect placed =
                placer.PlaceLabel(label.x, label.y, label.rect, LabelMode::Around);
            moved += placed.left != label.rect.left || placed.top != label.rect.top;
            free += placer.CountOverlaps(placed) == 1;
        }
    }
    // Labels moved from where they were asked for, and labels that overlap none.
    state.counters["moved"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
    state.counters["free"] = static_cast<double>(free) / static_cast<double>(state.iterations());
}

// The label placement alone in a 1600 by 1000 window, where 5000 labels
// cannot all find a free place: a label that finds none tries all of its 576
// places, so the work grows faster than the number of labels however quickly
// each place is counted.
void BM_PlaceLabelsCrowded(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const LabelScene scene(count, kWidth, kHeight, 300, kWidth / 20.0, 1);
    PlaceLabels(state, scene, kWidth, kHeight);
}

// A 4K window (3840 by 2160) in full symbols with identifiers and
// frequencies on: waypoints, VORs, NDBs, airports and ATIS stations around
// towns, every one of them labelled.
constexpr int kViewWidth = 3840;
constexpr int kViewHeight = 2160;

struct LabelledView {
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    ViewOptions options;
    Viewport view;
    QImage image{kViewWidth, kViewHeight, QImage::Format_RGB32};
    explicit LabelledView(int count) {
        EnsureGuiApplication();
        options.id = options.freq = true;
        view.Resize(kViewWidth, kViewHeight);
        view.TakeSurfaceSize(kViewWidth, kViewHeight, false);
        view.CenterAt(47, 8);
        for (int level = 1; level < 8; ++level) view.ZoomIn();
        std::mt19937 random(static_cast<uint32_t>(count));
        std::uniform_real_distribution<double> lat(view.viewSouth, view.viewNorth);
        std::uniform_real_distribution<double> lon(view.viewWest, view.viewEast);
        std::normal_distribution<double> spread(0, (view.viewEast - view.viewWest) / 20);
        std::uniform_int_distribution<int> kind(0, 9), letter('A', 'Z');
        std::vector<std::pair<double, double>> towns;
        for (int i = 0; i < 200; ++i) towns.emplace_back(lat(random), lon(random));
        std::uniform_int_distribution<size_t> town(0, towns.size() - 1);
        for (int i = 0; i < count; ++i) {
            const auto [tlat, tlon] = towns[town(random)];
            const double a = tlat + spread(random), o = tlon + spread(random);
            std::string ident;
            for (int c = 0; c < 5; ++c) ident.push_back(static_cast<char>(letter(random)));
            const int k = kind(random);
            const NavaidType type = k < 5   ? NavaidType::Waypoint
                                    : k < 6 ? NavaidType::Vor
                                    : k < 8 ? NavaidType::Ndb
                                    : k < 9 ? NavaidType::Airport
                                            : NavaidType::Atis;
            doc.AddRecord(type, a, o, 0, 112.3, ident.substr(0, 3), "Name " + ident, -5, 0, 0,
                          "view.bgl");
        }
        doc.RebuildTypeIndexes();
    }
};

void BM_ViewWithLabels(benchmark::State& state) {
    static LabelledView views[] = {LabelledView(2500), LabelledView(5000)};
    LabelledView& labelled = views[state.range(0) == 2500 ? 0 : 1];
    MapRenderer renderer;
    for (auto _ : state) {
        QPainter painter(&labelled.image);
        renderer.Draw(painter, labelled.view, MapScene(labelled.doc, labelled.options));
    }
}

void BM_ViewWith2500Labels(benchmark::State& state) {
    BM_ViewWithLabels(state);
}
void BM_ViewWith5000Labels(benchmark::State& state) {
    BM_ViewWithLabels(state);
}

[[maybe_unused]] const bool kRatiosRegistered = [] {
    AddRatioAtMost("world at level 1 vs as many small crosses", "BM_RenderWorldZoom1",
                   "BM_DrawSmallCrosses", 4);
    AddRatioAtMost("a view with 5000 labels vs 2500", "BM_ViewWith5000Labels",
                   "BM_ViewWith2500Labels", 2.5);
    return true;
}();

} // namespace

BENCHMARK(BM_RenderWorldZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSmallCrosses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSmallCrossesOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceLabelsCrowded)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewWith2500Labels)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewWith5000Labels)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace kiv::bench
