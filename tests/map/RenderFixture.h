#pragma once
// Drawings of small databases into images, for tests that look at the pixels
// where a symbol must be.

#include "map/MapRenderer.h"
#include "map/MapStrokes.h"

#include <QGuiApplication>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace kiv::test {

// Fonts need an application object; tests have no display.
inline void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kiv_map_render_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: destroyed among the exit handlers it
    // would outlive parts of Qt it needs.
    new QGuiApplication(argc, argv);
}

class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    int Add(NavaidType type, double lat, double lon, double frequency = 0, const char* ident = "",
            const char* name = "", double extra1 = 0, double extra2 = 0, double extra3 = 0) {
        doc.AddRecord(type, lat, lon, 0, frequency, ident, name, extra1, extra2, extra3,
                      "test.bgl");
        doc.RebuildTypeIndexes();
        return static_cast<int>(doc.records.size()) - 1;
    }

    // A window of this size, centered at (lat, lon) at zoom level `zoom`.
    static Viewport View(int zoom, double lat, double lon, bool flat = true, int width = 800,
                         int height = 600) {
        Viewport view;
        view.flatWorld = flat;
        view.Resize(width, height);
        view.TakeSurfaceSize(width, height, false);
        view.CenterAt(lat, lon);
        for (int level = 1; level < zoom; ++level) view.ZoomIn();
        return view;
    }

    QImage Render(const Viewport& view, const std::function<void(MapScene&)>& change = {},
                  DrawResult* result = nullptr) {
        MapScene scene(doc, options);
        scene.plan = &plan;
        if (change) change(scene);
        QImage image(view.drawWidth, view.drawHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta); // the drawing must cover it all
        QPainter painter(&image);
        const DrawResult drawn = renderer.Draw(painter, view, scene);
        if (result) *result = drawn;
        return image;
    }

    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    ViewOptions options;
    PlanDrawing plan;
    MapRenderer renderer;
};

// The colour at a window point, without the alpha byte.
inline QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}
inline QRgb At(const QImage& image, WindowPoint p, int dx = 0, int dy = 0) {
    return At(image, p.x + dx, p.y + dy);
}
inline QRgb Rgb(RgbColor colour) {
    return qRgb(colour.red, colour.green, colour.blue) & 0xFFFFFF;
}

// Pixels in the rectangle (left and top included, right and bottom not)
// that `wanted` accepts.
inline int Count(const QImage& image, int left, int top, int right, int bottom,
                 const std::function<bool(QRgb)>& wanted) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
            if (wanted(At(image, x, y))) ++n;
    return n;
}

inline bool Dark(QRgb c) {
    return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128;
}
inline bool Coloured(QRgb c) {
    return qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
}

} // namespace kiv::test
