// Measuring with the right button: the band's start, the status text, the
// offer of a GPS fix and the measure line.

#include "map/MapMeasure.h"

#include "ViewportFixture.h"
#include "geo/Geodesy.h"
#include "platform/Notifier.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

// The view is flat with about 35.6 pixels per degree around 10 N 20 E, so the items the tests
// place one or two degrees apart are well separated on the screen.
class MapMeasureTest : public ::testing::Test {
protected:
    // Gives the index of the new record in doc.records, the number that snappedRecord and the
    // offer's record are compared with.
    int Add(NavaidType type, double lat, double lon) {
        doc.AddRecord(type, lat, lon, 0, 0, "ID", "name", 0, 0, 0, "");
        return static_cast<int>(doc.records.size()) - 1;
    }
    // Takes the latitude first and swaps the two for LatLonToWindow.
    WindowPoint At(double lat, double lon) const { return view.LatLonToWindow(lon, lat); }

    // Has to stand before `doc`, which receives it on construction; members are constructed in the
    // order of their declaration.
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    ViewOptions options;
    Viewport view = ShownViewport({true, 800, 400, 5, 10, 20});
    MapMeasure measure;
};

TEST(MeasureStatusText, WritesBothEndsTheDistanceAndBothCourses) {
    // The distance goes in as metres and comes out in nautical miles of 1852 metres. Distance and
    // courses are rounded to one decimal, so 47.06 shows as 47.1.
    EXPECT_EQ(MeasureStatusText({51.5, -0.25}, {48, 2.5}, 100.04 * 1852, 45.04, 47.06),
              "( 51.500000, -0.250000) to ( 48.000000,  2.500000),      100.0 nm,  45.0 degrees "
              "(47.1 magnetic)");
    EXPECT_EQ(NormalizeCourse(361), 1);
    EXPECT_EQ(NormalizeCourse(-10), 350);
    // North stays 360 and does not turn into 0.
    EXPECT_EQ(NormalizeCourse(360), 360);
}

TEST_F(MapMeasureTest, APressWithinFivePixelsOfAVorStartsOnTheVor) {
    const int vor = Add(NavaidType::Vor, 10, 20);
    const WindowPoint symbol = At(10, 20);
    // Four pixels right and three up make a distance of exactly five. The start then moves from
    // the pressed pixel to the symbol's centre.
    measure.Begin(doc, view, options, symbol.x + 4, symbol.y - 3);
    EXPECT_TRUE(measure.measuring);
    EXPECT_TRUE(measure.snapped);
    EXPECT_EQ(measure.snappedRecord, vor);
    EXPECT_EQ(measure.measureStart.x, symbol.x);
    EXPECT_EQ(measure.measureStart.y, symbol.y);

    // The square's diagonal reaches about 14 pixels out.
    measure.Begin(doc, view, options, symbol.x + 16, symbol.y);
    // No End comes between the two presses, so Begin itself has to drop the snap of the first one.
    EXPECT_FALSE(measure.snapped);
    EXPECT_EQ(measure.snappedRecord, kNoRecord);
    EXPECT_EQ(measure.measureStart.x, symbol.x + 16);
}

TEST_F(MapMeasureTest, AMoveMeasuresAlongTheGreatCircleAndZeroLengthKeepsTheLastCourse) {
    const WindowPoint a = At(10, 20);
    measure.Begin(doc, view, options, a.x, a.y);
    const WindowPoint b = At(10, 25);
    const std::optional<std::string> text = measure.Move(doc, view, b.x, b.y);
    ASSERT_TRUE(text);
    // The expected ends are converted back from whole pixels, because that is what Move gets to
    // see; the degrees passed to At would differ by a fraction of a pixel.
    const GeoPoint p0 = *view.WindowToLatLon(a.x, a.y);
    const GeoPoint p1 = *view.WindowToLatLon(b.x, b.y);
    const DistanceAndCourse expected = GreatCircleDistanceAndCourse(p0.lat, p0.lon, p1.lat, p1.lon);
    EXPECT_NEAR(expected.course, 89.57, 0.05) << "east, a little north of the parallel";
    // The magnetic course is the true course plus the variation at the starting point, brought
    // back into range.
    const double magnetic =
        NormalizeCourse(doc.MagneticVariation(p0.lat, p0.lon) + expected.course);
    EXPECT_EQ(*text, MeasureStatusText(p0, p1, expected.metres, expected.course, magnetic));
    EXPECT_EQ(measure.measureEnd.x, b.x);

    // Two equal points have no direction, so the text falls back on the course kept by the
    // document: 123.44 appears as 123.4.
    doc.courseKeeper().lastCourse = 123.44;
    const std::optional<std::string> still = measure.Move(doc, view, a.x, a.y);
    ASSERT_TRUE(still);
    EXPECT_NE(still->find(",        0.0 nm,  123.4 degrees"), std::string::npos) << *still;
}

TEST_F(MapMeasureTest, OffTheGlobeTheBandStaysAsItWas) {
    view = ShownViewport({false, 400, 400, 1, 0, 0});
    measure.Begin(doc, view, options, 200, 200);
    ASSERT_TRUE(measure.Move(doc, view, 250, 200));
    // The point 2, 2 is about 280 pixels from the centre of a window 400 pixels wide, outside the
    // globe. Move returns no text and leaves the end at the last good position.
    EXPECT_FALSE(measure.Move(doc, view, 2, 2));
    EXPECT_EQ(measure.measureEnd.x, 250);
}

TEST_F(MapMeasureTest, OnlyADragFromAnItemToEmptyMapOffersAGpsFix) {
    const int from = Add(NavaidType::Vor, 10, 20);
    Add(NavaidType::Ndb, 10, 22);
    const WindowPoint start = At(10, 20);

    // Onto another item: nothing.
    measure.Begin(doc, view, options, start.x, start.y);
    const WindowPoint ndb = At(10, 22);
    // Two pixels beside the symbol still count as on the item. Measuring ends and the snap is
    // dropped even when there is no offer.
    EXPECT_FALSE(measure.End(doc, view, options, ndb.x + 2, ndb.y));
    EXPECT_FALSE(measure.measuring);
    EXPECT_FALSE(measure.snapped);

    // Onto empty map, south-west: the offer from the VOR.
    measure.Begin(doc, view, options, start.x, start.y);
    const WindowPoint empty = At(9, 19);
    const std::optional<GpsFixOffer> offer = measure.End(doc, view, options, empty.x, empty.y);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->record, from);
    // The release point is taken from the pixel, but distance and course are reckoned from the
    // VOR's own position, 10 N 20 E, not from the pixel where the drag began.
    const GeoPoint released = *view.WindowToLatLon(empty.x, empty.y);
    EXPECT_DOUBLE_EQ(offer->released.lat, released.lat);
    EXPECT_DOUBLE_EQ(offer->released.lon, released.lon);
    const DistanceAndCourse expected =
        GreatCircleDistanceAndCourse(10, 20, released.lat, released.lon);
    EXPECT_NEAR(offer->distanceNm, expected.metres / 1852, 1e-9);
    EXPECT_NEAR(offer->course, expected.course, 1e-9);
    EXPECT_GT(offer->course, 180);
    EXPECT_LT(offer->course, 270);
    // End also leaves its course with the document, where a later measurement of zero length picks
    // it up.
    EXPECT_EQ(doc.courseKeeper().lastCourse, offer->course);

    // Not begun on an item: nothing, wherever it ends.
    measure.Begin(doc, view, options, empty.x, empty.y);
    // The drag starts about 50 pixels from the VOR, too far to snap. It ends about 21 pixels short
    // of the NDB, so the missing offer is due to the start and not to an item under the release.
    EXPECT_FALSE(measure.End(doc, view, options, start.x + 50, start.y));
}

TEST(MeasureLinePath, StepsAlongTheGreatCircleInAboutThreePixels) {
    const Viewport view = ShownViewport(800, 400); // 0.45 degrees a pixel
    // 60 N 40 W to 60 N 60 E: the great circle reaches 69.6 N on the way.
    const WindowPoint a = view.LatLonToWindow(-40, 60);
    const WindowPoint b = view.LatLonToWindow(60, 60);
    const std::vector<PathStep> path = MeasureLinePath(view, a.x, a.y, b.x, b.y);
    ASSERT_GE(path.size(), 3u);
    EXPECT_FALSE(path.front().draw) << "it starts by moving to A";
    EXPECT_EQ(path.front().x, a.x);
    EXPECT_EQ(path.back().x, b.x);
    EXPECT_EQ(path.back().y, b.y);
    // A hundred degrees are about 222 pixels, which gives 74 steps of three pixels and, with the
    // opening move, 75 entries.
    EXPECT_EQ(path.size(), static_cast<size_t>((b.x - a.x) / 3 + 1));
    // The middle entry lies at longitude 10, halfway between the ends, where this great circle is
    // furthest north.
    const PathStep& middle = path[path.size() / 2];
    EXPECT_NEAR(middle.y, view.LatLonToWindow(10, 69.6).y, 1) << "north of the parallel";
    for (size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(path[i].draw) << i;

    // A line without length gives an empty path, not a lone move.
    EXPECT_TRUE(MeasureLinePath(view, a.x, a.y, a.x, a.y).empty());
}

TEST(MeasureLinePath, AcrossLongitude180TheFlatWorldLineIsSplit) {
    const Viewport view = ShownViewport(800, 400);
    // 170 E to 170 W: the short way crosses the map's edge.
    const WindowPoint a = view.LatLonToWindow(170, 0);
    const WindowPoint b = view.LatLonToWindow(-170, 0);
    const std::vector<PathStep> path = MeasureLinePath(view, a.x, a.y, b.x, b.y);
    int moves = 0;
    // The first entry is the opening move and is skipped, as is the last. The one move left
    // between them is the jump from one edge of the map to the other; drawn, it would cross the
    // whole map.
    for (size_t i = 1; i + 1 < path.size(); ++i) moves += path[i].draw ? 0 : 1;
    EXPECT_EQ(moves, 1);

    const Viewport globe = ShownViewport(400, 400, false);
    EXPECT_TRUE(MeasureLinePath(globe, 200, 200, 2, 2).empty()) << "an end off the globe";
}

} // namespace
} // namespace kiv::test
