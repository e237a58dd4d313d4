/*
 * Checks the geometry of a viewport: how a box and scales are fitted to a surface, how positions
 * become window pixels and back, and how metres become pixels. The flat view maps its box linearly
 * onto the surface, while the globe places points by sines around a center pixel, with a radius of
 * magnification times half the shorter side. The forward and backward mappings are first tested
 * alone against worked pixels, then chained in the round-trip tests, which depend on both using
 * the same center and scale. Extreme zooms and NaN are included because their results have to fit
 * in an int.
 */
#include "map/Viewport.h"

#include "ViewportFixture.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "map/ViewportConstants.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

using test::Box;
using test::Describe;
using test::ExpectBox;
using test::ShownViewport;
using test::ViewSetting;

TEST(FitViewport, WholeWorldAtLevelOneWithEqualPixelsPerDegree) {
    struct Case {
        int width, height;
        Box box;
    };
    // From an aspect of 2 upward the height stays at 180 degrees and the width grows: 1200 by 400
    // gives 3 * 180 = 540, or 270 each way. Below 2 the width stays at 360 and the height grows:
    // 400 by 800 gives 720, or 360 each way.
    for (const auto& [width, height, box] :
         {Case{800, 400, {90, -90, 180, -180}}, Case{1200, 400, {90, -90, 270, -270}},
          Case{400, 400, {180, -180, 180, -180}}, Case{400, 800, {360, -360, 180, -180}},
          Case{801, 400, {90, -90, 180.225, -180.225}}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const Viewport view = ShownViewport(width, height);
        ExpectBox(view, box);
        EXPECT_NEAR((view.viewEast - view.viewWest) / width,
                    (view.viewNorth - view.viewSouth) / height, 1e-12);
    }
}

TEST(FitViewport, ScalesShrinkAlongTheLongerSide) {
    struct Case {
        int width, height;
        double scaleX, scaleY;
    };
    // At level 1 each scale is the shorter side divided by the scale's own side, so 300 by 1200
    // gives 1 and 300 / 1200 = 0.25. Both projections share this rule.
    for (const auto& [width, height, scaleX, scaleY] :
         {Case{800, 400, 0.5, 1}, Case{400, 800, 1, 0.5}, Case{500, 500, 1, 1},
          Case{300, 1200, 1, 0.25}}) {
        for (bool flat : {true, false}) {
            const Viewport view = ShownViewport(width, height, flat);
            EXPECT_DOUBLE_EQ(view.scaleX, scaleX) << width << " x " << height << " flat " << flat;
            EXPECT_DOUBLE_EQ(view.scaleY, scaleY) << width << " x " << height << " flat " << flat;
        }
    }
}

TEST(FitViewport, KeepsZoomLevelAndBoxCenter) {
    Viewport view = ShownViewport(800, 400);
    view.CenterAt(10, 20);
    view.ZoomIn();
    view.ZoomIn();
    view.FitViewport(1000, 400); // aspect 2.5: 450 by 180 degrees at level 1
    EXPECT_EQ(view.zoomLevel, 3);
    // Level 3 divides the 450 by 180 degrees of level 1 by 4, giving 112.5 by 45, or 56.25 and
    // 22.5 to each side of the center.
    ExpectBox(view, {10 + 22.5, 10 - 22.5, 20 + 56.25, 20 - 56.25});
    EXPECT_DOUBLE_EQ(view.centerLat, 10);
    EXPECT_DOUBLE_EQ(view.centerLon, 20);
    EXPECT_DOUBLE_EQ(view.scaleX, 4 * 0.4);
    EXPECT_DOUBLE_EQ(view.scaleY, 4);
}

// On the globe a new surface changes only the scales. The box stays at 360 by 180 degrees even in
// a tall window, where the flat view would widen it to 720 degrees of latitude.
TEST(FitViewport, TheGlobeKeepsItsBox) {
    Viewport view = ShownViewport(800, 400, false);
    view.FitViewport(400, 800);
    ExpectBox(view, {90, -90, 180, -180});
    EXPECT_DOUBLE_EQ(view.scaleX, 1);
    EXPECT_DOUBLE_EQ(view.scaleY, 0.5);
}

TEST(FitViewport, ASurfaceWithoutAreaChangesNothing) {
    struct Case {
        int width, height;
    };
    // One side of zero or less is enough to leave the view as it was, since no usable aspect ratio
    // can be formed from it. The tolerance of 0 demands untouched values, not recomputed ones.
    for (const auto& [width, height] : {Case{0, 0}, Case{0, 300}, Case{300, 0}, Case{-5, 100}}) {
        Viewport view = ShownViewport(800, 400);
        view.CenterAt(10, 20);
        view.ZoomIn();
        const Viewport before = view;
        view.FitViewport(width, height);
        ExpectBox(view, {before.viewNorth, before.viewSouth, before.viewEast, before.viewWest}, 0);
        EXPECT_EQ(view.scaleX, before.scaleX) << width << " x " << height;
        EXPECT_EQ(view.scaleY, before.scaleY) << width << " x " << height;
    }
}

// A position and the pixel it should land on. Longitude comes first, in the order LatLonToWindow
// takes it.
struct Projection {
    double lon, lat;
    int x, y;
    bool visible;
};

void ExpectProjections(const Viewport& view, std::initializer_list<Projection> cases) {
    for (const auto& c : cases) {
        const WindowPoint p = view.LatLonToWindow(c.lon, c.lat);
        EXPECT_EQ(p.x, c.x) << "lon " << c.lon << " lat " << c.lat;
        EXPECT_EQ(p.y, c.y) << "lon " << c.lon << " lat " << c.lat;
        EXPECT_EQ(p.visible, c.visible) << "lon " << c.lon << " lat " << c.lat;
    }
}

// One degree is 800 / 360 = 2.22 pixels, so longitude -181 lies at -2.22 and becomes -2.
// Visibility is judged on the position and not on the pixel: -180.000001 lands on pixel 0 and is
// still outside.
TEST(LatLonToWindow, FlatWorldTruncatesTowardZero) {
    ExpectProjections(ShownViewport(800, 400),
                      {{-180, 90, 0, 0, true},
                       {180, -90, 800, 400, true},
                       {0, 0, 400, 200, true},
                       {90, 45, 600, 100, true},
                       {0.5, 0, 401, 200, true},
                       {-181, 0, -2, 200, false},       // floor would give -3
                       {-180.000001, 0, 0, 200, false}, // floor would give -1
                       {0, 90.5, 400, -1, false},
                       {0, -91, 400, 402, false},
                       {360, 0, 1200, 200, false}});
}

TEST(LatLonToWindow, BoxEdgesAreVisibleAndAMillionthBeyondIsNot) {
    Viewport view = ShownViewport(640, 480);
    view.CenterAt(10, 20);
    view.ZoomIn();
    view.ZoomIn();
    // The edges are read back from the view so that the comparison is exact. A pixel covers about
    // 0.14 degrees here, so a millionth of a degree can only be noticed by comparing degrees.
    const double n = view.viewNorth, s = view.viewSouth, e = view.viewEast, w = view.viewWest;
    struct Case {
        double lon, lat;
        bool visible;
    };
    for (const auto& [lon, lat, visible] :
         {Case{w, n, true}, Case{e, s, true}, Case{w, s, true}, Case{e, n, true},
          Case{w - 1e-6, 10, false}, Case{e + 1e-6, 10, false}, Case{20, n + 1e-6, false},
          Case{20, s - 1e-6, false}, Case{w + 1e-6, n - 1e-6, true}})
        EXPECT_EQ(view.LatLonToWindow(lon, lat).visible, visible) << lon << ", " << lat;
}

// A point's offset is the radius times the sine of its angle from the center: 200 * sin(30) = 100,
// hence pixel 500. Longitude 180 lands on the center pixel just like 0, so only the visible flag
// tells the far side from the near one.
TEST(LatLonToWindow, GlobeShowsTheNearHemisphereOnly) {
    // Radius 200 pixels: 800 by 400 at level 1.
    ExpectProjections(ShownViewport(800, 400, false),
                      {{0, 0, 400, 200, true},
                       {30, 0, 500, 200, true},
                       {-30, 0, 300, 200, true},
                       {0, 30, 400, 100, true},
                       {0, -30, 400, 300, true},
                       {89.999, 0, 599, 200, true},
                       {90.001, 0, 599, 200, false}, // just behind the rim, still placed
                       {180, 0, 400, 200, false}});
}

TEST(LatLonToWindow, GlobeHidesWhatFallsOutsideTheWindow) {
    Viewport view = ShownViewport(800, 400, false);
    view.ZoomIn();
    view.ZoomIn(); // radius 800 pixels, wider than the window
    // The offset is truncated before it is applied to the center pixel: 800 * sin(14) = 193.5
    // becomes 193, and 200 - 193 = 7, where truncating 6.46 would give 6. At 30.1 degrees the
    // offset is 401, one pixel past the window's right edge, so the point is hidden although it is
    // on the near side.
    ExpectProjections(view, {{29.9, 0, 798, 200, true},
                             {30.1, 0, 801, 200, false},
                             {0, 14, 400, 7, true},
                             {0, 15, 400, -7, false}});
}

TEST(LatLonToWindow, GlobeTurnsToItsCenter) {
    Viewport view = ShownViewport(600, 600, false);
    view.CenterAt(45, 100);
    // The equator lies 45 degrees below the center: 300 * sin(45) = 212, so y is 512. Latitude -45
    // is exactly 90 degrees away; it lands on the rim at 600 and counts as hidden.
    ExpectProjections(
        view, {{100, 45, 300, 300, true}, {100, 0, 300, 512, true}, {100, -45, 300, 600, false}});
    const WindowPoint north = view.LatLonToWindow(100, 60);
    const WindowPoint east = view.LatLonToWindow(110, 45);
    EXPECT_EQ(north.x, 300);
    EXPECT_LT(north.y, 300);
    EXPECT_GT(east.x, 300);
    EXPECT_TRUE(north.visible && east.visible);
}

TEST(LatLonToWindow, TheGlobeFollowsACenterSetDirectly) {
    Viewport view = ShownViewport(600, 600, false);
    // The globe must use the center as it stands at the time of the call. Anything derived from it
    // and kept from an earlier CenterAt would be stale here, in both directions of the mapping.
    view.centerLat = 40; // as a start-up reset does, without a view change
    view.centerLon = 10;
    const WindowPoint center = view.LatLonToWindow(10, 40);
    EXPECT_EQ(center.x, 300);
    EXPECT_EQ(center.y, 300);
    // This is the point exactly opposite the new center.
    EXPECT_FALSE(view.LatLonToWindow(-170, -40).visible);
    const std::optional<GeoPoint> back = view.WindowToLatLon(300, 300);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->lat, 40, 1e-9);
    EXPECT_NEAR(back->lon, 10, 1e-9);
}

// At level 30, 10 degrees are about 1.2e10 pixels in the flat view, far beyond an int, and
// converting such a double to int is undefined. The offset therefore has to be limited before the
// conversion.
TEST(LatLonToWindow, FarPointsArePulledInTowardTheWindowCenter) {
    for (bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat world" : "globe");
        Viewport view = ShownViewport(800, 400, flat);
        while (view.ZoomIn()) {
        }
        ASSERT_EQ(view.zoomLevel, kMaxZoomLevel);
        const WindowPoint center = view.LatLonToWindow(0, 0);
        EXPECT_EQ(center.x, 400);
        EXPECT_EQ(center.y, 200);

        const WindowPoint east = view.LatLonToWindow(10, 0);
        EXPECT_FALSE(east.visible);
        EXPECT_EQ(east.x - 400, static_cast<int>(kMaxWindowOffset));
        EXPECT_EQ(east.y, 200);

        // North-east: the direction from the center survives the pull.
        const WindowPoint ne = view.LatLonToWindow(5, 5);
        // The same point on a copy zoomed out to level 10, where 5 degrees are only some thousands
        // of pixels, gives the true direction to compare with.
        const WindowPoint exact = [&] {
            Viewport wide = view;
            while (wide.zoomLevel > 10) wide.ZoomOut();
            return wide.LatLonToWindow(5, 5);
        }();
        // Window y grows downward, so it is subtracted from the middle to get an angle measured
        // upward.
        const double pulled = std::atan2(200.0 - ne.y, ne.x - 400.0);
        const double real = std::atan2(200.0 - exact.y, exact.x - 400.0);
        // Both offsets must shrink by the same factor. Limiting each axis alone would give exactly
        // 45 degrees, which goes unnoticed in the flat view, but on the globe the true direction
        // differs from that by about 0.0019 radians, more than this tolerance.
        EXPECT_NEAR(pulled, real, 1e-3);
        EXPECT_LE(std::max(std::abs(ne.x - 400), std::abs(ne.y - 200)),
                  static_cast<int>(kMaxWindowOffset));
    }
}

TEST(LatLonToWindow, APositionThatIsNotANumberIsNeverVisible) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (bool flat : {true, false}) {
        const Viewport view = ShownViewport(800, 400, flat);
        for (const auto& [lon, lat] : {std::pair{nan, 0.0}, std::pair{0.0, nan}}) {
            // NaN has no defined conversion to int either, so such a point gets a place left of
            // and above the window.
            const WindowPoint p = view.LatLonToWindow(lon, lat);
            EXPECT_FALSE(p.visible);
            EXPECT_LT(p.x, 0);
            EXPECT_LT(p.y, 0);
        }
    }
}

TEST(WindowToLatLon, FlatWorldHasNoEdge) {
    const Viewport view = ShownViewport(800, 400);
    struct Case {
        int x, y;
        double lat, lon;
    };
    // Each pixel is 360 / 800 = 0.45 degrees, and the mapping simply goes on outside the window: y
    // 600 gives 90 - 270 = -180. Latitude is not clamped at the pole and longitude is not wrapped
    // at the date line.
    for (const auto& [x, y, lat, lon] :
         {Case{0, 0, 90, -180}, Case{800, 400, -90, 180}, Case{400, 200, 0, 0},
          Case{600, 100, 45, 90}, Case{-400, 0, 90, -360}, Case{1200, 600, -180, 360}}) {
        const std::optional<GeoPoint> at = view.WindowToLatLon(x, y);
        ASSERT_TRUE(at) << x << ", " << y;
        EXPECT_DOUBLE_EQ(at->lat, lat) << x << ", " << y;
        EXPECT_DOUBLE_EQ(at->lon, lon) << x << ", " << y;
    }
}

TEST(WindowToLatLon, GlobeOnlyOnTheGlobe) {
    Viewport view = ShownViewport(800, 400, false);
    struct Case {
        int x, y;
        bool onGlobe;
        double lat, lon;
    };
    // The rim itself, 200 pixels from the center, still has a position, and pixel 601 has none. At
    // (542, 342) both offsets are 142, within the radius one by one, but together about 200.8
    // pixels, so the test is on the circle and not on its bounding square.
    for (const auto& [x, y, onGlobe, lat, lon] :
         {Case{400, 200, true, 0, 0}, Case{600, 200, true, 0, 90}, Case{500, 200, true, 0, 30},
          Case{400, 100, true, 30, 0}, Case{601, 200, false, 0, 0}, Case{0, 0, false, 0, 0},
          Case{542, 342, false, 0, 0}}) {
        const std::optional<GeoPoint> at = view.WindowToLatLon(x, y);
        ASSERT_EQ(at.has_value(), onGlobe) << x << ", " << y;
        if (!at) continue;
        EXPECT_NEAR(at->lat, lat, 1e-6) << x << ", " << y;
        EXPECT_NEAR(at->lon, lon, 1e-6) << x << ", " << y;
    }
}

// Both directions have to halve the size in whole pixels. If one of them used 400.5, a position
// would come back half a pixel away from where it was placed.
TEST(WindowToLatLon, GlobeCenterIsTheWholePixelLeftAndAboveTheMiddle) {
    // 801 by 401: the center pixel is (400, 200), as LatLonToWindow places it.
    Viewport view = ShownViewport(801, 401, false);
    view.CenterAt(-33.9, 151.2);
    const WindowPoint center = view.LatLonToWindow(151.2, -33.9);
    EXPECT_EQ(center.x, 400);
    EXPECT_EQ(center.y, 200);
    const std::optional<GeoPoint> back = view.WindowToLatLon(400, 200);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->lat, -33.9, 1e-9);
    EXPECT_NEAR(back->lon, 151.2, 1e-9);
}

TEST(WindowToLatLon, GlobeLongitudesStayWithinHalfACircle) {
    Viewport view = ShownViewport(800, 400, false);
    view.CenterAt(0, 170);
    // 100 of 200 pixels is asin(0.5) = 30 degrees, and 170 + 30 = 200 has to come back as -160.
    const std::optional<GeoPoint> east = view.WindowToLatLon(500, 200); // 30 degrees east
    ASSERT_TRUE(east);
    EXPECT_NEAR(east->lon, -160, 1e-6);
    EXPECT_NEAR(east->lat, 0, 1e-9);
}

// A default view has no surface at all, and 800 by 0 lacks only the height. Either way no pixel
// corresponds to a position, so the result is empty.
TEST(WindowToLatLon, NothingOnASurfaceWithoutSize) {
    for (bool flat : {true, false}) {
        Viewport view;
        view.flatWorld = flat;
        EXPECT_FALSE(view.WindowToLatLon(0, 0)) << flat;
        view.TakeSurfaceSize(800, 0, false);
        EXPECT_FALSE(view.WindowToLatLon(10, 0)) << flat;
    }
}

// The settings pair both projections with wide and tall windows, and include centers near the date
// line and near a pole, where longitudes and globe angles are most delicate.
constexpr ViewSetting kRoundTripSettings[] = {
    {true, 800, 400, 1, 0, 0},           {true, 640, 480, 4, 51.5, -0.25},
    {true, 300, 900, 12, -33.9, 151.2},  {true, 1024, 300, 7, 70, 179},
    {false, 800, 400, 1, 0, 0},          {false, 640, 480, 4, 51.5, -0.25},
    {false, 300, 900, 12, -33.9, 151.2}, {false, 1024, 768, 3, 70, 179},
    {false, 500, 500, 2, -89, 0}};

TEST(RoundTrip, PositionToWindowAndBackWithinAPixel) {
    for (const ViewSetting& s : kRoundTripSettings) {
        SCOPED_TRACE(Describe(s));
        const Viewport view = ShownViewport(s);
        const double latSpan = view.viewNorth - view.viewSouth;
        const double lonSpan = view.viewEast - view.viewWest;
        const double radius = view.magnification * std::min(s.width, s.height) / 2.0;
        int checked = 0;
        // Steps of an eleventh of the span reach at most 5/11 from the center, so the grid stays
        // inside the box.
        for (int i = -5; i <= 5; ++i) {
            for (int j = -5; j <= 5; ++j) {
                const double lat = s.lat + j * latSpan / 11;
                const double lon = s.lon + i * lonSpan / 11;
                const WindowPoint p = view.LatLonToWindow(lon, lat);
                // The grid can run past a pole, which is no real position: around -89 with a span
                // of 90 degrees it reaches about -130.
                if (!p.visible || std::fabs(lat) > 90) continue;
                const std::optional<GeoPoint> back = view.WindowToLatLon(p.x, p.y);
                ASSERT_TRUE(back) << lat << ", " << lon;
                if (s.flat) {
                    // Truncation loses less than one pixel, so the error may be one pixel's worth
                    // of degrees; the extra factor leaves room for rounding.
                    EXPECT_NEAR(back->lon, lon, lonSpan / s.width * 1.0001) << lat << ", " << lon;
                    EXPECT_NEAR(back->lat, lat, latSpan / s.height * 1.0001) << lat << ", " << lon;
                } else {
                    // Metres divided by the earth's radius give the angle from the center in
                    // radians.
                    const double arc =
                        GreatCircleMetres(s.lat, s.lon, lat, lon) / (kEarthDiameterMetres / 2);
                    if (arc > 60 * kDegToRad)
                        continue; // near the rim a pixel spans too much ground
                    const double error = GreatCircleMetres(back->lat, back->lon, lat, lon) /
                                         (kEarthDiameterMetres / 2);
                    // At 60 degrees from the center a pixel covers up to 2 / radius radians of
                    // ground. Losing nearly a pixel on both axes is about 1.41 pixels, or 2.83 /
                    // radius, which stays under this limit.
                    EXPECT_LE(error, 3 / radius) << lat << ", " << lon;
                }
                ++checked;
            }
        }
        // Guards against a setting whose points were all skipped, which would pass without testing
        // anything.
        EXPECT_GT(checked, 10);
    }
}

TEST(RoundTrip, WindowToPositionAndBackToTheSamePixel) {
    for (const ViewSetting& s : kRoundTripSettings) {
        SCOPED_TRACE(Describe(s));
        const Viewport view = ShownViewport(s);
        int checked = 0;
        for (int x = 0; x <= s.width; x += 37) {
            for (int y = 0; y <= s.height; y += 41) {
                const std::optional<GeoPoint> at = view.WindowToLatLon(x, y);
                if (!at) continue;
                if (!s.flat) {
                    // The width times scaleX, halved, is the globe's radius in pixels: for 640 by
                    // 480 at level 4 it is 640 * 6 / 2 = 1920. The whole-number halving of the
                    // size matches the center pixel the mapping uses.
                    const double u = (x - s.width / 2) / (s.width * view.scaleX / 2);
                    const double v = (s.height / 2 - y) / (s.height * view.scaleY / 2);
                    // A squared distance of 0.7 is about 57 degrees from the center.
                    if (u * u + v * v > 0.7) continue; // the rim: too steep to come back to a pixel
                }
                const WindowPoint p = view.LatLonToWindow(at->lon, at->lat);
                EXPECT_LE(std::abs(p.x - x), 1) << x << ", " << y;
                EXPECT_LE(std::abs(p.y - y), 1) << x << ", " << y;
                EXPECT_TRUE(p.visible || !s.flat) << x << ", " << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 10);
    }
}

TEST(MetresToPixels, TruncatedAtTheCurrentZoom) {
    struct Case {
        ViewSetting view;
        double metres;
        int pixels;
    };
    // In the flat view a million metres at level 1 come to just under 20 pixels, cut to 19, and
    // the negative length to -19, so truncation goes toward zero. A tall 400 by 800 window halves
    // that to 9 in the flat view but leaves the globe at 19. The globe's count is not proportional
    // to the magnification either: 19 at level 1 and 59 at level 2.
    for (const auto& [setting, metres, pixels] :
         {Case{{true, 800, 400, 1}, 20003500, 400}, Case{{true, 800, 400, 1}, 1e6, 19},
          Case{{true, 800, 400, 1}, -1e6, -19}, Case{{true, 800, 400, 3}, kMetresPerDegree, 8},
          Case{{true, 400, 800, 1}, 40007000, 400}, Case{{true, 400, 800, 1}, 1e6, 9},
          Case{{true, 700, 400, 1}, 1e6, 17}, Case{{false, 800, 400, 1}, 1e6, 19},
          Case{{false, 800, 400, 2}, 1e6, 59}, Case{{false, 400, 800, 1}, 1e6, 19}})
        EXPECT_EQ(ShownViewport(setting).MetresToPixels(metres), pixels)
            << Describe(setting) << ": " << metres << " m";
}

TEST(MetresToPixels, StaysWithinAnIntAtTheClosestZoom) {
    for (bool flat : {true, false}) {
        Viewport view = ShownViewport(800, 400, flat);
        while (view.ZoomIn()) {
        }
        // A billion metres would be about 1e13 pixels here, so the result stops at the same limit
        // as window offsets, with the sign kept. NaN gives 0.
        EXPECT_EQ(view.MetresToPixels(1e9), static_cast<int>(kMaxWindowOffset)) << flat;
        EXPECT_EQ(view.MetresToPixels(-1e9), -static_cast<int>(kMaxWindowOffset)) << flat;
        EXPECT_EQ(view.MetresToPixels(std::numeric_limits<double>::quiet_NaN()), 0) << flat;
        // Even 0.1 metres has to give at least one pixel at this zoom.
        EXPECT_GT(view.MetresToPixels(0.1), 0) << flat;
    }
}

} // namespace
} // namespace kiv
