/*
 * Checks how the plotter turns latitudes and longitudes in radians into pen strokes for the flat
 * map and the globe. A frame taken from a shown viewport fixes scale and center, the plotter feeds
 * points to a PolylineBuilder, and Take hands back the finished lines. The tests compare those
 * lines with the viewport's own projection or with plain geometry, and look at where the pen is
 * lifted. Culling and the world's outline are checked on the same frames.
 */
#include "map/FancyMapPlotter.h"

#include "StrokeChecks.h"
#include "ViewportFixture.h"
#include "geo/GeoConstants.h"
#include "map/MapLayerStyles.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Describe;
using test::Lines;
using test::Points;
using test::ShownViewport;
using test::ViewSetting;

constexpr double kRad = kDegToRad;

FancyMapFrame Frame(const ViewSetting& s) {
    return FancyMapFrameOf(ShownViewport(s), false, false);
}

struct LatLon {
    double lat, lon; // degrees
};

// One line through the points, lifted first, as a segment is drawn.
std::vector<Points> Plot(const FancyMapFrame& frame, const std::vector<LatLon>& points) {
    // The builder gets the frame's own size and must outlive the plotter, which draws into it
    // until Take collects the lines.
    PolylineBuilder pen(frame.width, frame.height, kBlackPen);
    FancyMapPlotter plotter(frame, pen);
    plotter.LiftPen();
    for (const LatLon& p : points) plotter.Point(p.lat * kRad, p.lon * kRad);
    return Lines(pen.Take());
}

// Whole-pixel positions may differ slightly when two computations round differently, so each axis
// has its own tolerance, and both are reported with the case they belong to.
void ExpectNear(ScreenPoint got, ScreenPoint want, int tolerance, const std::string& what) {
    EXPECT_LE(std::abs(got.x - want.x), tolerance) << what << ": x " << got.x << " vs " << want.x;
    EXPECT_LE(std::abs(got.y - want.y), tolerance) << what << ": y " << got.y << " vs " << want.y;
}

TEST(FancyMapPlotter, ScaleIsPixelsPerRadianOfTheView) {
    struct Case {
        ViewSetting view;
        double k;
    };
    // Magnification doubles with each zoom level, 2^(level - 1): level 4 gives 8 and level 3 gives
    // 4. The flat map spreads min(H, W/2) pixels over pi radians, while the globe's radius is half
    // the shorter side, 300 for both 800 x 600 and 600 x 900.
    for (const Case& c : {
             Case{{true, 800, 400, 1}, 400 / 3.1415926536},
             Case{{true, 1001, 700, 1}, 500 / 3.1415926536}, // min(H, W/2), W/2 whole
             Case{{true, 800, 400, 4}, 8 * 400 / 3.1415926536},
             Case{{false, 800, 600, 1}, 300.0}, // the globe's radius
             Case{{false, 600, 900, 3}, 4 * 300.0},
         }) {
        // The scale depends on the frame alone, so a builder of one pixel is enough here.
        PolylineBuilder pen(1, 1, kBlackPen);
        EXPECT_NEAR(FancyMapPlotter(Frame(c.view), pen).scale(), c.k, 1e-6) << Describe(c.view);
    }
}

TEST(FancyMapPlotter, PointsLieWhereTheViewPutsThem) {
    for (const ViewSetting& s : {
             ViewSetting{true, 800, 400, 1},
             ViewSetting{true, 1000, 700, 3, 45, 10},
             ViewSetting{true, 640, 480, 6, -33.9, 151.2},
             ViewSetting{false, 800, 600, 1},
             ViewSetting{false, 800, 600, 3, 50, -5},
             ViewSetting{false, 700, 900, 5, -20, 100},
         }) {
        const Viewport view = ShownViewport(s);
        // The offsets shrink with the magnification to keep both points in view: at level 3 d is
        // 40 / 4 = 10 degrees, at level 6 only 1.25. They are uneven in latitude and longitude, so
        // swapped axes or a wrong sign would show.
        const double d = 40.0 / view.magnification;
        const LatLon a{s.lat + d / 2, s.lon + d}, b{s.lat - d / 3, s.lon - d / 2};
        const std::vector<Points> lines = Plot(FancyMapFrameOf(view, false, false), {a, b});
        ASSERT_EQ(lines.size(), 1u) << Describe(s);
        ASSERT_EQ(lines[0].size(), 2u) << Describe(s);
        // LatLonToWindow takes the longitude first, the other way round from LatLon.
        const WindowPoint wa = view.LatLonToWindow(a.lon, a.lat);
        const WindowPoint wb = view.LatLonToWindow(b.lon, b.lat);
        ExpectNear(lines[0][0], {wa.x, wa.y}, 1, Describe(s));
        ExpectNear(lines[0][1], {wb.x, wb.y}, 1, Describe(s));
    }
}

TEST(FancyMapPlotter, AJumpAcrossTheFlatMapsEdgeLiftsThePen) {
    const FancyMapFrame frame = Frame({true, 800, 400, 1});
    // Across the date line: more than half the world in longitude.
    std::vector<Points> lines = Plot(frame, {{10, 178}, {10, 179}, {10, -179}, {11, -178}});
    // From 179 to -179 the longitude jumps by 358 degrees, beyond the limit of 180, so the four
    // points split into two lines of two, one at each edge of the window.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GT(lines[0][0].x, 700);
    EXPECT_LT(lines[1][0].x, 100);
    // More than a quarter of the world in latitude.
    lines = Plot(frame, {{80, 0}, {-20, 1}, {-21, 2}});
    // The step from 80 to -20 is 100 degrees, over the limit of 90. The first point is left alone
    // and yields no line; the other two make the only one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 2u);
    // Long steps short of those limits are drawn.
    EXPECT_EQ(Plot(frame, {{80, -80}, {-9, 99}}).size(), 1u);
}

TEST(FancyMapPlotter, TheGlobesFarSideLiftsThePen) {
    const FancyMapFrame frame = Frame({false, 600, 600, 1});
    const std::vector<Points> lines =
        Plot(frame, {{0, 70}, {0, 85}, {0, 95}, {0, 120}, {0, 80}, {5, 75}});
    // Longitudes 95 and 120 lie more than 90 degrees from the center, behind the rim. They are
    // dropped, and the points before and after them must not be joined across the gap.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[1].size(), 2u);
}

TEST(FancyMapPlotter, CullsSegmentsThatCannotReachTheWindow) {
    PolylineBuilder pen(1, 1, kBlackPen);
    struct Case {
        ViewSetting view;
        FancyBox degrees; // maxLat, minLat, maxLon, minLon
        bool culled;
    };
    // Flat zoom level 3 over 800 x 400: ±45 degrees of longitude, ±22.5 of latitude.
    const ViewSetting flat{true, 800, 400, 3};
    const ViewSetting globe{false, 600, 600, 1};
    const ViewSetting closeGlobe{false, 600, 600, 4}; // corners about 10.2 degrees out
    // Flat boxes are judged edge by edge: an eastern edge at -46 misses the window's -45, one at
    // -44 reaches in. For the close globe the radius is 8 * 300 = 2400 and a corner lies 424
    // pixels out, so asin(424 / 2400) gives the 10.2 degrees that the box at 30 misses and the one
    // at 5 does not.
    for (const Case& c : {
             Case{flat, {10, 0, -46, -50}, true},
             Case{flat, {10, 0, -44, -50}, false},
             Case{flat, {10, 0, 50, 46}, true},
             Case{flat, {30, 23, 10, 0}, true},
             Case{flat, {-23, -30, 10, 0}, true},
             Case{flat, {80, -80, 170, -170}, false},
             Case{globe, {10, -10, 175, 170}, true},
             Case{globe, {10, -10, 100, 80}, false},
             Case{closeGlobe, {31, 30, 1, 0}, true},
             Case{closeGlobe, {6, 5, 1, 0}, false},
             Case{closeGlobe, {31, -31, 1, 0}, false}, // reaches across the center
             // Opposite corners have no middle to measure from: never culled.
             Case{globe, {10, -10, 10, -170}, false},
         }) {
        FancyMapPlotter plotter(Frame(c.view), pen);
        // Culls expects radians, and the aggregate must keep the order maxLat, minLat, maxLon,
        // minLon.
        const FancyBox box{c.degrees.maxLat * kRad, c.degrees.minLat * kRad,
                           c.degrees.maxLon * kRad, c.degrees.minLon * kRad};
        EXPECT_EQ(plotter.Culls(box), c.culled)
            << Describe(c.view) << " box " << c.degrees.maxLat << " " << c.degrees.minLat << " "
            << c.degrees.maxLon << " " << c.degrees.minLon;
    }
}

TEST(FancyMapPlotter, TheWorldsOutlineIsTheFlatMapsRectangleOrTheGlobesRim) {
    {
        const Viewport view = ShownViewport(800, 400);
        PolylineBuilder pen(800, 400, kBlackPen);
        FancyMapPlotter(FancyMapFrameOf(view, false, false), pen).DrawWorldOutline();
        const std::vector<Points> lines = Lines(pen.Take());
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].size(), 5u);
        // The rectangle closes itself by repeating its first corner, hence five points for four
        // corners.
        const LatLon corners[5] = {{-90, -180}, {-90, 180}, {90, 180}, {90, -180}, {-90, -180}};
        for (int i = 0; i < 5; ++i) {
            const WindowPoint w = view.LatLonToWindow(corners[i].lon, corners[i].lat);
            ExpectNear(lines[0][static_cast<size_t>(i)], {w.x, w.y}, 1, "corner");
        }
    }
    {
        PolylineBuilder pen(600, 600, kBlackPen);
        FancyMapPlotter(Frame({false, 600, 600, 1}), pen).DrawWorldOutline();
        const std::vector<Points> lines = Lines(pen.Take());
        ASSERT_EQ(lines.size(), 1u);
        // The rim is about 2 * pi * 300 = 1885 pixels long, so over a thousand points keep it
        // looking round.
        EXPECT_GT(lines[0].size(), 1000u);
        // Back where it began (360 degrees of the rounded factor end a hair short).
        EXPECT_EQ(lines[0].front().x, lines[0].back().x);
        EXPECT_LE(std::abs(lines[0].front().y - lines[0].back().y), 1);
        // The globe fills the 600 x 600 window, so the rim runs 300 pixels from its middle; 1.5
        // leaves room for rounding on both axes.
        for (const ScreenPoint& p : lines[0])
            EXPECT_NEAR(std::hypot(p.x - 300, p.y - 300), 300, 1.5);
    }
}

} // namespace
} // namespace kiv
