// The hit test of the map: which shown item is nearest a window point.

#include "map/NearestRecord.h"

#include "ViewportFixture.h"
#include "geo/Geodesy.h"
#include "platform/Notifier.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

class NearestRecordTest : public ::testing::Test {
protected:
    int Add(NavaidType type, double lat, double lon, double extra2 = 0, double extra3 = 0) {
        doc.AddRecord(type, lat, lon, 0, 0, "ID", "name", 0, extra2, extra3, "");
        return static_cast<int>(doc.records.size()) - 1;
    }
    // The window point of a position in `view`.
    static WindowPoint At(const Viewport& view, double lat, double lon) {
        return view.LatLonToWindow(lon, lat);
    }
    int Nearest(double limit, WindowPoint at) {
        return FindNearestRecord(doc, view, options, limit, at.x, at.y);
    }

    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    ViewOptions options;
    // 0.028125 degrees a pixel around 10 N, 20 E.
    Viewport view = ShownViewport({true, 800, 400, 5, 10, 20});
};

TEST_F(NearestRecordTest, OnlyTheClassesShownAreFound) {
    struct Case {
        NavaidType type;
        bool ViewOptions::*option; // nullptr: no option decides
        bool foundByDefault;
    };
    const Case cases[] = {
        {NavaidType::Ndb, &ViewOptions::ndb, true},
        {NavaidType::Ils, &ViewOptions::ils, false},
        {NavaidType::Vor, &ViewOptions::vor, true},
        {NavaidType::Airport, &ViewOptions::airports, true},
        {NavaidType::Runway, &ViewOptions::airports, true},
        {NavaidType::InnerMarker, &ViewOptions::markers, false},
        {NavaidType::MiddleMarker, &ViewOptions::markers, false},
        {NavaidType::OuterMarker, &ViewOptions::markers, false},
        {NavaidType::Atis, &ViewOptions::atis, true},
        {NavaidType::Waypoint, &ViewOptions::waypoints, true},
        {NavaidType::RouteSegment, &ViewOptions::routes, false},
        {NavaidType::GpsFix, nullptr, true},
        {NavaidType::DynamicObject, nullptr, false},
        {NavaidType::DynamicScenery, nullptr, false},
    };
    const WindowPoint at = At(view, 10, 20);
    for (const Case& c : cases) {
        doc.ClearDatabase();
        options = ViewOptions();
        options.planDataOnly = true; // hides nothing from the hit test
        const int record = Add(c.type, 10, 20, 10, 20);
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(Nearest(1e6, at), c.foundByDefault ? record : kNoRecord) << type;
        if (c.option == nullptr) continue;
        options.*c.option = !(options.*c.option);
        EXPECT_EQ(Nearest(1e6, at), c.foundByDefault ? kNoRecord : record) << type;
    }
}

TEST_F(NearestRecordTest, TheNearestWithinTheLimitWinsAndTheEarlierOneATie) {
    const int far = Add(NavaidType::Vor, 10.5, 20);
    const int first = Add(NavaidType::Vor, 10.1, 20);
    Add(NavaidType::Ndb, 10.1, 20); // the same place, later
    const WindowPoint at = At(view, 10, 20);
    EXPECT_EQ(Nearest(1e6, at), first);
    // The distance the click's position is from the pair, in metres.
    const std::optional<GeoPoint> clicked = view.WindowToLatLon(at.x, at.y);
    ASSERT_TRUE(clicked);
    const double toFirst = GreatCircleMetres(clicked->lat, clicked->lon, 10.1, 20);
    EXPECT_EQ(Nearest(toFirst + 1, at), first);
    EXPECT_EQ(Nearest(toFirst, at), kNoRecord) << "nearer than the limit, not as near";
    // The far one alone.
    options.ndb = false;
    doc.records[static_cast<size_t>(first)].lat = 50;
    EXPECT_EQ(Nearest(1e6, at), far);
}

TEST_F(NearestRecordTest, ItemsOutsideTheViewAndClicksOffTheGlobeFindNothing) {
    Add(NavaidType::Vor, 10, 40); // east of the box's 31.25 E edge
    EXPECT_EQ(Nearest(1e9, At(view, 10, 20)), kNoRecord);

    Viewport globe = ShownViewport({false, 400, 400, 1, 0, 0});
    doc.ClearDatabase();
    const int near = Add(NavaidType::Vor, 0, 10);
    Add(NavaidType::Vor, 0, 120); // on the far side
    EXPECT_EQ(FindNearestRecord(doc, globe, options, 1e9, 200, 200), near);
    doc.records[static_cast<size_t>(near)].lon = 70; // near the rim
    EXPECT_EQ(FindNearestRecord(doc, globe, options, 1e9, 390, 200), near);
    EXPECT_EQ(FindNearestRecord(doc, globe, options, 1e9, 2, 2), kNoRecord) << "a corner";
}

TEST_F(NearestRecordTest, ARouteSegmentIsFoundByItsMiddle) {
    options.routes = true;
    Add(NavaidType::Vor, 11, 20);
    // From 10 N 18 E to 10 N 22 E: its middle is 10 N 20 E, both ends far.
    const int route = Add(NavaidType::RouteSegment, 10, 18, 10, 22);
    EXPECT_EQ(Nearest(1e6, At(view, 10, 20)), route);
}

TEST_F(NearestRecordTest, TheSnapSquareIsTenPixelsAcrossAndTheBoxDiagonalSpansTheView) {
    const WindowPoint at = At(view, 10, 20);
    const std::optional<double> snap = SnapDistance(view, at.x, at.y);
    ASSERT_TRUE(snap);
    const double degreesPerPixel = 360.0 / 16 / 800;
    // Ten pixels of latitude and ten of longitude (shrunk by the cosine) make the diagonal.
    const double expected = GreatCircleMetres(10 + 5 * degreesPerPixel, 20 - 5 * degreesPerPixel,
                                              10 - 5 * degreesPerPixel, 20 + 5 * degreesPerPixel);
    EXPECT_NEAR(*snap, expected, expected * 0.02);
    EXPECT_NEAR(BoxDiagonal(view),
                GreatCircleMetres(view.viewNorth, view.viewWest, view.viewSouth, view.viewEast),
                1e-6);

    const Viewport globe = ShownViewport({false, 400, 400, 1, 0, 0});
    EXPECT_TRUE(SnapDistance(globe, 200, 200));
    EXPECT_FALSE(SnapDistance(globe, 399, 200)) << "a corner off the globe";
}

} // namespace
} // namespace kiv::test
