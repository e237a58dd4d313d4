/*
 * Checks which outline points DrawOutlineMaps keeps, where it breaks a line and which steps it
 * leaves out, in the flat world and on the globe. The tests hold polylines as latitude and
 * longitude pairs with a {0, 0} pair between two of them; Draw flattens these into the integer
 * stream the drawing code takes, and Lines pulls the resulting points out again. Expected pixels
 * come from Window, which projects the same pairs through the same viewport, so what is tested is
 * the choice of points, not the projection. Low zoom levels drop points, so Fivefold repeats them
 * where a test at level 1 needs each one to survive.
 */
#include "map/OutlineMaps.h"

#include "StrokeChecks.h"
#include "ViewportFixture.h"
#include "database/OutlineMapFiles.h"
#include "map/MapLayerStyles.h"
#include "support/OutlineMapWriter.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Lines;
using test::OutlineAt;
using test::OutlinePair;
using test::Points;
using test::ShownViewport;
using test::ViewSetting;

ScreenPoint Window(const Viewport& view, OutlinePair pair) {
    // LatLonToWindow takes longitude first, the reverse of the order in the stream. Its visible
    // flag is dropped here, so a point outside the view still gets a position to compare with.
    const WindowPoint p =
        view.LatLonToWindow(OutlineLongitude(pair.lon), OutlineLatitude(pair.lat));
    return {p.x, p.y};
}

Points Window(const Viewport& view, const std::vector<OutlinePair>& pairs) {
    Points points;
    for (const OutlinePair& pair : pairs) points.push_back(Window(view, pair));
    return points;
}

MapStrokes Draw(const std::vector<OutlinePair>& pairs, const Viewport& view) {
    std::vector<int32_t> values;
    for (const OutlinePair& pair : pairs) {
        // Latitude goes before longitude, and a {0, 0} pair arrives as two zeros that end the
        // polyline before it.
        values.push_back(pair.lat);
        values.push_back(pair.lon);
    }
    return DrawOutlineMaps(values, view);
}

// Each point five times over: at zoom level 1 exactly one of each group is drawn.
std::vector<OutlinePair> Fivefold(const std::vector<OutlinePair>& pairs) {
    std::vector<OutlinePair> out;
    // Copies stay adjacent, so point k fills indexes 5k to 5k+4, and the one multiple of five
    // among them is its first copy. This holds only while counting starts at 0, so a separator is
    // added outside this call, unrepeated.
    for (const OutlinePair& pair : pairs) out.insert(out.end(), 5, pair);
    return out;
}

// Eleven points a fifth of a degree apart along latitude 2.
std::vector<OutlinePair> ElevenPoints() {
    std::vector<OutlinePair> pairs;
    // Latitude 2 keeps the first point, at longitude 0, from being the {0, 0} separator.
    for (int i = 0; i < 11; ++i) pairs.push_back(OutlineAt(2, 0.2 * i));
    return pairs;
}

TEST(OutlineMaps, TheThreeLowestZoomLevelsThinEveryPolylineFromItsFirstPoint) {
    struct Case {
        int zoom;
        std::vector<size_t> drawn;
    };
    // Levels 1, 2 and 3 keep the indexes divisible by 5, 4 and 3; from level 4 on nothing is
    // dropped. A polyline's last point gets no special treatment: level 2 ends at 8 and level 3 at
    // 9, though the line runs to 10.
    const std::vector<Case> cases{{1, {0, 5, 10}},
                                  {2, {0, 4, 8}},
                                  {3, {0, 3, 6, 9}},
                                  {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                  {5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    const std::vector<OutlinePair> line = ElevenPoints();
    std::vector<OutlinePair> twice = line;
    twice.push_back({0, 0});
    twice.insert(twice.end(), line.begin(), line.end());
    for (bool flat : {true, false}) {
        for (const Case& c : cases) {
            // At level 1 the flat world has 7200 pixels for 360 degrees, so points 0.2 degrees
            // apart lie 4 pixels apart and a wrongly chosen neighbour shows up.
            const Viewport view = ShownViewport(ViewSetting{flat, 7200, 3600, c.zoom});
            Points expected;
            for (size_t i : c.drawn) expected.push_back(Window(view, line[i]));
            const MapStrokes strokes = Draw(twice, view);
            // The count starts again with the second polyline.
            EXPECT_EQ(Lines(strokes), (std::vector<Points>{expected, expected}))
                << (flat ? "flat" : "globe") << " zoom " << c.zoom;
            for (const MapPolyline& polyline : strokes.polylines)
                EXPECT_EQ(polyline.style, kOutlineMapPen);
        }
    }
}

TEST(OutlineMaps, TwoPolylinesAreNotJoined) {
    const std::vector<OutlinePair> first{OutlineAt(5, 1), OutlineAt(6, 2), OutlineAt(7, 2)};
    const std::vector<OutlinePair> second{OutlineAt(-5, -1), OutlineAt(-6, -3)};
    std::vector<OutlinePair> pairs = first;
    pairs.push_back({0, 0});
    pairs.insert(pairs.end(), second.begin(), second.end());
    for (bool flat : {true, false}) {
        const Viewport view = ShownViewport(ViewSetting{flat, 720, 360, 4});
        EXPECT_EQ(Lines(Draw(pairs, view)),
                  (std::vector<Points>{Window(view, first), Window(view, second)}))
            << (flat ? "flat" : "globe");
    }
}

// Five points at level 1 would thin to the first alone, so expecting all five shows that latitude
// 0 exempts a point. The longitudes are not 0, so no pair counts as a separator.
TEST(OutlineMaps, PointsOnTheEquatorAreNeverThinnedInTheFlatWorld) {
    std::vector<OutlinePair> pairs;
    for (int lon = 10; lon <= 50; lon += 10) pairs.push_back(OutlineAt(0, lon));
    ASSERT_EQ(pairs[0].lat, 0);
    const Viewport view = ShownViewport(720, 360);
    EXPECT_EQ(Lines(Draw(pairs, view)), (std::vector<Points>{Window(view, pairs)}));
}

// The step from 175 to -175 is 10 degrees on the ground but would run across the whole flat map,
// so the line is cut there and both ends are kept.
TEST(OutlineMaps, AtZoomLevelOneTheFlatWorldDoesNotJoinACoastAcrossTheDateLine) {
    const std::vector<OutlinePair> east{OutlineAt(10, 170), OutlineAt(12, 175)};
    const std::vector<OutlinePair> west{OutlineAt(14, -175), OutlineAt(15, -170)};
    std::vector<OutlinePair> crossing = east;
    crossing.insert(crossing.end(), west.begin(), west.end());

    const Viewport flat = ShownViewport(720, 360);
    EXPECT_EQ(Lines(Draw(Fivefold(crossing), flat)),
              (std::vector<Points>{Window(flat, east), Window(flat, west)}));

    // The globe has no edge there: seen from above the date line the coast is one line.
    const Viewport globe = ShownViewport(ViewSetting{false, 720, 720, 1, 0, 180});
    EXPECT_EQ(Lines(Draw(Fivefold(crossing), globe)),
              (std::vector<Points>{Window(globe, crossing)}));
}

TEST(OutlineMaps, AJumpAtTheEndOfOnePolylineDoesNotCutTheNext) {
    // Zoom level 1 centered on longitude 90: the view spans -90 to 270, so the
    // step from 170 to -175 crosses the date line onto a point outside it.
    const Viewport view = ShownViewport(ViewSetting{true, 720, 360, 1, 0, 90});
    const std::vector<OutlinePair> next{OutlineAt(20, 10), OutlineAt(25, 15)};
    std::vector<OutlinePair> pairs = Fivefold({OutlineAt(10, 170), OutlineAt(10, -175)});
    pairs.push_back({0, 0});
    const std::vector<OutlinePair> nextFivefold = Fivefold(next);
    pairs.insert(pairs.end(), nextFivefold.begin(), nextFivefold.end());
    const std::vector<Points> lines = Lines(Draw(pairs, view));
    // back() on an empty vector is undefined, so this stops the test first. What the first
    // polyline draws is left open; only the last line is compared.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), Window(view, next));
}

TEST(OutlineMaps, TheFlatWorldDrawsOnlyTheStepsIntoAndOutOfTheView) {
    // Zoom level 4 over 720 x 360 pixels: the view spans ±22.5 degrees of
    // longitude and ±11.25 of latitude.
    const Viewport view = ShownViewport(ViewSetting{true, 720, 360, 4});
    // The outside points lie just past the edges, at 23 and 24 against 22.5 and at 11.5 against
    // 11.25.
    const OutlinePair in1 = OutlineAt(5, 10), out1 = OutlineAt(5, 23), out2 = OutlineAt(6, 24),
                      in2 = OutlineAt(6, 15), outWest = OutlineAt(5, -23),
                      north = OutlineAt(11.5, 10);
    struct Case {
        const char* what;
        std::vector<OutlinePair> pairs;
        std::vector<std::vector<OutlinePair>> drawn;
    };
    // A step is drawn when at least one of its ends is in view. In the first case out1 to out2 is
    // skipped, and coming back in starts a new polyline at out2. Two outside points draw nothing
    // even where the line between them crosses the view, and a single outside point is still
    // repeated as the end of one line and the start of the next.
    const std::vector<Case> cases{
        {"out and back in", {in1, out1, out2, in2}, {{in1, out1}, {out2, in2}}},
        {"starting outside", {out1, in2}, {{out1, in2}}},
        {"across the view between two outside points", {outWest, out1}, {}},
        {"north of the view", {in1, north, in1}, {{in1, north}, {north, in1}}},
    };
    for (const Case& c : cases) {
        std::vector<Points> expected;
        for (const auto& line : c.drawn) expected.push_back(Window(view, line));
        EXPECT_EQ(Lines(Draw(c.pairs, view)), expected) << c.what;
    }
}

TEST(OutlineMaps, TheGlobeDrawsNothingBetweenTwoPointsOnItsFarSide) {
    const Viewport view = ShownViewport(ViewSetting{false, 720, 720, 1});
    const OutlinePair near1 = OutlineAt(10, 60), far1 = OutlineAt(10, 100),
                      far2 = OutlineAt(10, 130), near2 = OutlineAt(12, 85);
    // These two checks confirm the setup: longitude 60 is on the near side and 100 is past the
    // rim.
    ASSERT_TRUE(view.LatLonToWindow(60, 10).visible);
    ASSERT_FALSE(view.LatLonToWindow(100, 10).visible);
    // Out of view (to the far side's point), nothing, and back in from the last hidden point.
    EXPECT_EQ(Lines(Draw(Fivefold({near1, far1, far2, near2}), view)),
              (std::vector<Points>{Window(view, {near1, far1}), Window(view, {far2, near2})}));
    // A polyline that starts hidden starts at its first point once it comes into view.
    EXPECT_EQ(Lines(Draw(Fivefold({far2, far1, near1}), view)),
              (std::vector<Points>{Window(view, {far1, near1})}));
}

TEST(OutlineMaps, NoPointsDrawNothing) {
    const Viewport view = ShownViewport(720, 360);
    EXPECT_TRUE(DrawOutlineMaps({}, view).polylines.empty());
    // One value is a latitude without its longitude; it must be ignored, not completed by reading
    // past the end.
    const std::vector<int32_t> lonely{OutlineAt(5, 5).lat}; // half a pair
    EXPECT_TRUE(DrawOutlineMaps(lonely, view).polylines.empty());
}

} // namespace
} // namespace kiv
