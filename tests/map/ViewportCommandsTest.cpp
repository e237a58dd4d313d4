/*
 * Checks the commands that change what a viewport shows: zooming, centering, fitting to records,
 * resizing, switching projection and taking a new surface size. A test builds a view, runs
 * commands on it, and compares the zoom level, magnification, box and scales, which have to move
 * together: one level up doubles the magnification and scales and halves the box's spans.
 * WindowLog plugs into the view's hooks, so a test can also see which notifications a command sent
 * and in what order. The redraw flag has to be cleared before the command under test, because
 * earlier set-up commands raise it too.
 */
#include "ViewportFixture.h"
#include "map/Viewport.h"
#include "map/ViewportConstants.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kiv {
namespace {

using test::Box;
using test::Describe;
using test::ExpectBox;
using test::ShownViewport;
using test::ViewSetting;

// What the window was told, in order.
struct WindowLog {
    std::vector<std::string> events;
    // The hooks keep a pointer to this log, so the log has to stay where it is for as long as the
    // view may call them. Attach it after the set-up commands, or their events are recorded as
    // well.
    void Attach(Viewport& view) {
        view.hooks.invalidate = [this] { events.push_back("invalidate"); };
        view.hooks.showStatus = [this](const std::string& text) {
            events.push_back("status " + text);
        };
    }
};

// Latitude comes first here and in CenterAt, but LatLonToWindow takes longitude first.
NavaidRecord At(double lat, double lon) {
    NavaidRecord r;
    r.type = NavaidType::Vor;
    r.lat = lat;
    r.lon = lon;
    return r;
}

TEST(ZoomIn, HalvesTheSpansAroundTheCenter) {
    Viewport view = ShownViewport(800, 400);
    ASSERT_TRUE(view.ZoomIn());
    // Box values run north, south, east, west. Halving 90 and 180 is exact in binary, so the
    // tolerance can be 0.
    ExpectBox(view, {45, -45, 90, -90}, 0);
    EXPECT_EQ(view.zoomLevel, 2);
    EXPECT_EQ(view.magnification, 2);
    EXPECT_DOUBLE_EQ(view.scaleX, 1);
    EXPECT_DOUBLE_EQ(view.scaleY, 2);
    EXPECT_TRUE(view.redrawRequested);
}

TEST(ZoomIn, ThenZoomOutGivesTheViewBack) {
    for (const ViewSetting& s :
         {ViewSetting{true, 800, 400, 1, 0, 0}, ViewSetting{true, 640, 480, 5, 51.5, -0.25},
          ViewSetting{false, 640, 480, 5, 51.5, -0.25},
          ViewSetting{true, 300, 900, 20, -33.9, 151.2},
          ViewSetting{false, 1024, 768, 12, 70, 179}}) {
        SCOPED_TRACE(Describe(s));
        Viewport view = ShownViewport(s);
        const Viewport before = view;
        ASSERT_TRUE(view.ZoomIn());
        ASSERT_TRUE(view.ZoomOut());
        // Box edges are sums of the center and half a span, so their rounding error grows with the
        // size of the longitude. At longitude 179 the allowance is 1.8e-10 degrees, at 0 only
        // 1e-12.
        const double tolerance = 1e-12 * (1 + std::fabs(s.lon));
        ExpectBox(view, {before.viewNorth, before.viewSouth, before.viewEast, before.viewWest},
                  tolerance);
        EXPECT_EQ(view.zoomLevel, before.zoomLevel);
        EXPECT_EQ(view.magnification, before.magnification);
        EXPECT_DOUBLE_EQ(view.scaleX, before.scaleX);
        EXPECT_DOUBLE_EQ(view.scaleY, before.scaleY);
    }
}

TEST(ZoomIn, StopsAtLevelThirty) {
    Viewport view = ShownViewport(800, 400);
    int steps = 0;
    while (view.ZoomIn()) ++steps;
    // The view starts at level 1, so 29 successful steps reach level 30, and each step doubles the
    // magnification from 1 up to 2^29.
    EXPECT_EQ(steps, kMaxZoomLevel - 1);
    EXPECT_EQ(view.zoomLevel, 30);
    EXPECT_EQ(view.magnification, 1 << 29);
    EXPECT_FALSE(view.CanZoomIn());
    EXPECT_DOUBLE_EQ(view.viewEast - view.viewWest, 360.0 / (1 << 29));

    WindowLog log;
    log.Attach(view);
    // The 29 zooms above raised this flag; without clearing it the check after the refused zoom
    // would prove nothing.
    view.redrawRequested = false;
    const Viewport before = view;
    EXPECT_FALSE(view.ZoomIn());
    EXPECT_TRUE(log.events.empty()) << "nothing changed, nothing to repaint";
    EXPECT_FALSE(view.redrawRequested);
    EXPECT_EQ(view.viewEast, before.viewEast);
}

TEST(ZoomOut, DoesNothingAtLevelOne) {
    Viewport view = ShownViewport(800, 400);
    WindowLog log;
    log.Attach(view);
    EXPECT_FALSE(view.CanZoomOut());
    EXPECT_FALSE(view.ZoomOut());
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(view.redrawRequested);
    ExpectBox(view, {90, -90, 180, -180}, 0);
    EXPECT_EQ(view.zoomLevel, 1);
    EXPECT_EQ(view.magnification, 1);
}

// Every listed command must ask for a repaint exactly once, as its last event. Zooming and
// centering send the status text first, so the status bar is already up to date when the repaint
// is requested.
TEST(ViewChanges, TellTheWindowAndTheStatusBar) {
    struct Case {
        const char* name;
        std::function<void(Viewport&)> change;
        bool withStatus;
    };
    const NavaidRecord records[] = {At(40, 0), At(50, 20)};
    for (const auto& [name, change, withStatus] :
         {Case{"ZoomIn", [](Viewport& v) { v.ZoomIn(); }, true},
          Case{"ZoomOut", [](Viewport& v) { v.ZoomOut(); }, true},
          Case{"CenterAt", [](Viewport& v) { v.CenterAt(12, 34); }, true},
          Case{"Resize", [](Viewport& v) { v.Resize(640, 480); }, false},
          Case{"SetFlatWorld", [](Viewport& v) { v.SetFlatWorld(false); }, false},
          Case{"ZoomToFit", [&](Viewport& v) { v.ZoomToFit(records); }, false},
          Case{"ZoomToFit of nothing", [](Viewport& v) { v.ZoomToFit({}); }, false}}) {
        SCOPED_TRACE(name);
        Viewport view = ShownViewport(800, 400);
        // Starting at level 2 gives ZoomOut a level to go back to; at level 1 it would change
        // nothing and send no events.
        view.ZoomIn();
        view.redrawRequested = false;
        WindowLog log;
        log.Attach(view);
        change(view);
        EXPECT_TRUE(view.redrawRequested);
        // This has to stop the test on a mismatch, since front() and back() below are undefined on
        // an empty list.
        ASSERT_EQ(log.events.size(), withStatus ? 2u : 1u);
        EXPECT_EQ(log.events.back(), "invalidate");
        if (withStatus) {
            EXPECT_EQ(log.events.front(), "status " + view.UpdateStatusText());
        }
    }
}

TEST(CenterAt, MovesTheBoxKeepingItsSpans) {
    for (bool flat : {true, false}) {
        Viewport view = ShownViewport(800, 400, flat);
        view.ZoomIn();
        ASSERT_TRUE(view.CenterAt(51.5, -0.25));
        // At level 2 the half spans are 45 and 90 degrees. The north edge becomes 96.5, past the
        // pole: the box is moved whole and not clamped, which keeps the position in the middle of
        // the window.
        ExpectBox(view, {51.5 + 45, 51.5 - 45, -0.25 + 90, -0.25 - 90});
        EXPECT_EQ(view.centerLat, 51.5);
        EXPECT_EQ(view.centerLon, -0.25);
        const WindowPoint center = view.LatLonToWindow(-0.25, 51.5);
        EXPECT_EQ(center.x, 400) << flat;
        EXPECT_EQ(center.y, 200) << flat;
    }
}

TEST(CenterAt, RefusesAPositionThatIsNotANumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [lat, lon] : {std::pair{nan, 0.0}, std::pair{0.0, inf}}) {
        Viewport view = ShownViewport(800, 400);
        WindowLog log;
        log.Attach(view);
        // Both NaN and infinity are refused before anything is stored, so box and center keep
        // their old values and the window hears nothing.
        EXPECT_FALSE(view.CenterAt(lat, lon));
        EXPECT_TRUE(log.events.empty());
        ExpectBox(view, {90, -90, 180, -180}, 0);
        EXPECT_EQ(view.centerLat, 0);
    }
}

// One fit in an 800 by 400 window. The expected center and box are separate because they can
// differ: on the globe, records that lie too close together give the whole-world box while the
// center moves to their midpoint.
struct FitCase {
    const char* name;
    bool flat;
    std::vector<NavaidRecord> records;
    int zoom;
    double centerLat, centerLon;
    Box box;
};

// The level is the highest whose box still holds the spread of the records. For spans of 10 by 20
// degrees, level 5 shows 11.25 by 22.5 and level 6 only 5.625 by 11.25, so 5 wins. The center is
// the midpoint of the extremes, not an average: the third record at longitude 5 leaves it at 10. A
// record with one NaN drops out whole, or its latitude of -80 would stretch the box. A spread of
// 0.001 degree would still fit at level 18, but the fit stops at 15.
TEST(ZoomToFit, ClosestLevelThatShowsEveryRecord) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 800 by 400: at level 1 the flat box is the whole world, exactly as the
    // globe's unfitted box, so both projections give the same levels.
    const std::vector<FitCase> cases = {
        {"spread",
         true,
         {At(40, 0), At(50, 20), At(45, 5)},
         5,
         45,
         10,
         {50.625, 39.375, 21.25, -1.25}},
        {"spread on the globe",
         false,
         {At(40, 0), At(50, 20)},
         5,
         45,
         10,
         {50.625, 39.375, 21.25, -1.25}},
        {"a damaged record is left out",
         true,
         {At(40, 0), At(nan, 170), At(50, 20), At(-80, nan)},
         5,
         45,
         10,
         {50.625, 39.375, 21.25, -1.25}},
        {"closer than 0.0001 degree: flat center back at 0, 0",
         true,
         {At(51.50001, -0.25), At(51.50005, -0.24995)},
         1,
         0,
         0,
         {90, -90, 180, -180}},
        {"closer than 0.0001 degree: globe center on the midpoint",
         false,
         {At(51.50001, -0.25), At(51.50005, -0.24995)},
         1,
         51.50003,
         -0.249975,
         {90, -90, 180, -180}},
        {"one record", true, {At(10, 10)}, 1, 0, 0, {90, -90, 180, -180}},
        {"the whole world", true, {At(-80, -170), At(80, 170)}, 1, 0, 0, {90, -90, 180, -180}},
        {"at most level 15",
         true,
         {At(10, 10), At(10.001, 10.001)},
         15,
         10.0005,
         10.0005,
         {10.0005 + 180.0 / (1 << 15), 10.0005 - 180.0 / (1 << 15), 10.0005 + 360.0 / (1 << 15),
          10.0005 - 360.0 / (1 << 15)}},
        {"nothing", true, {}, 1, 0, 0, {90, -90, 180, -180}},
        {"nothing that is a number", true, {At(nan, nan)}, 1, 0, 0, {90, -90, 180, -180}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Viewport view = ShownViewport(800, 400, c.flat);
        // Each fit starts from level 3 at a far-off center, so a result of level 1 or center 0, 0
        // has to come from ZoomToFit and cannot be left over from the start.
        view.CenterAt(-20, 60);
        view.ZoomIn();
        view.ZoomIn();
        view.ZoomToFit(c.records);
        EXPECT_EQ(view.zoomLevel, c.zoom);
        EXPECT_EQ(view.magnification, 1 << (c.zoom - 1));
        // With no records, or a first one whose latitude is NaN, the center is not compared;
        // level, box and scales still are.
        if (!c.records.empty() && !std::isnan(c.records[0].lat)) {
            EXPECT_NEAR(view.centerLat, c.centerLat, 1e-9);
            EXPECT_NEAR(view.centerLon, c.centerLon, 1e-9);
        }
        ExpectBox(view, c.box);
        EXPECT_DOUBLE_EQ(view.scaleX, view.magnification * 0.5);
        EXPECT_DOUBLE_EQ(view.scaleY, view.magnification);
        for (const NavaidRecord& r : c.records) {
            // Only the flat view decides visibility by the box alone, so the check that no record
            // was lost is limited to it. NaN records are skipped because such a position is never
            // visible.
            if (c.flat && !std::isnan(r.lat) && !std::isnan(r.lon)) {
                EXPECT_TRUE(view.LatLonToWindow(r.lon, r.lat).visible) << r.lat << ", " << r.lon;
            }
        }
    }
}

TEST(ZoomToFit, FitsTheWindowsAspect) {
    Viewport view = ShownViewport(400, 800); // level 1: 360 by 720 degrees
    view.ZoomToFit(std::vector{At(40, 0), At(50, 20)});
    // Level 5 spans 22.5 by 45 degrees; level 6 (11.25 wide) would lose a record.
    EXPECT_EQ(view.zoomLevel, 5);
    // In this tall window the 20 degrees of longitude are the limit, although there is plenty of
    // height to spare.
    ExpectBox(view, {45 + 22.5, 45 - 22.5, 10 + 11.25, 10 - 11.25});
    EXPECT_DOUBLE_EQ(view.scaleX, 16);
    EXPECT_DOUBLE_EQ(view.scaleY, 8);
}

TEST(ZoomToFit, WorksBeforeTheWindowHasASize) {
    // No Resize or TakeSurfaceSize has run, so there is no aspect ratio to use, and the fit gives
    // the same box as in a window twice as wide as high.
    Viewport view;
    view.ZoomToFit(std::vector{At(40, 0), At(50, 20)});
    EXPECT_EQ(view.zoomLevel, 5);
    ExpectBox(view, {50.625, 39.375, 21.25, -1.25});
    EXPECT_DOUBLE_EQ(view.scaleX, 16) << "no surface yet: no aspect correction";
    EXPECT_DOUBLE_EQ(view.scaleY, 16);
}

TEST(Resize, RefitsTheBoxWithoutTouchingTheStatusBar) {
    Viewport view = ShownViewport(800, 400);
    view.CenterAt(10, 20);
    view.ZoomIn();
    view.Resize(400, 400);
    EXPECT_EQ(view.clientWidth, 400);
    // A square window spans 360 by 360 degrees at level 1, so 180 by 180 at level 2. The box
    // follows the new client size at once, before any draw.
    ExpectBox(view, {10 + 90, 10 - 90, 20 + 90, 20 - 90});
    EXPECT_EQ(view.drawWidth, 800) << "the surface size is taken when the next draw starts";
}

TEST(TakeSurfaceSize, APrintedPageFitsItselfAndTheScreenComesBack) {
    Viewport view = ShownViewport(800, 400);
    view.CenterAt(10, 20);
    view.ZoomIn();
    view.ZoomIn();
    const Viewport screen = view;

    view.TakeSurfaceSize(4800, 6400, true);
    EXPECT_EQ(view.drawWidth, 4800);
    EXPECT_EQ(view.drawHeight, 6400);
    EXPECT_TRUE(view.printedLast);
    // Degrees per pixel must match on both axes. At level 3 the page spans 90 by 120 degrees,
    // which is 0.01875 per pixel each way.
    EXPECT_NEAR((view.viewNorth - view.viewSouth) / 6400, (view.viewEast - view.viewWest) / 4800,
                1e-12);
    EXPECT_EQ(view.clientWidth, 800) << "the window keeps its size";

    // The first screen draw after a print has to refit the box, or the window would go on showing
    // the page's shape. The next test covers the opposite case, where a repeated screen draw must
    // not refit.
    view.TakeSurfaceSize(800, 400, false);
    EXPECT_FALSE(view.printedLast);
    ExpectBox(view, {screen.viewNorth, screen.viewSouth, screen.viewEast, screen.viewWest});
    EXPECT_DOUBLE_EQ(view.scaleX, screen.scaleX);
    EXPECT_DOUBLE_EQ(view.scaleY, screen.scaleY);
}

TEST(TakeSurfaceSize, AScreenDrawLeavesTheBoxAlone) {
    Viewport view = ShownViewport(800, 400);
    view.ZoomIn();
    view.viewNorth = 50; // as though moved by something the draw must not undo
    view.TakeSurfaceSize(800, 400, false);
    EXPECT_EQ(view.viewNorth, 50);
}

TEST(SetFlatWorld, KeepsZoomLevelAndCenter) {
    Viewport view = ShownViewport(800, 400);
    view.CenterAt(51.5, -0.25);
    view.ZoomIn();
    view.ZoomIn();
    view.SetFlatWorld(false);
    EXPECT_FALSE(view.flatWorld);
    EXPECT_EQ(view.zoomLevel, 3);
    EXPECT_EQ(view.centerLat, 51.5);
    // The position still falls on the middle pixel, so the globe has turned to the center that was
    // chosen in the flat view.
    const WindowPoint center = view.LatLonToWindow(-0.25, 51.5);
    EXPECT_EQ(center.x, 400);
    EXPECT_EQ(center.y, 200);
    view.SetFlatWorld(true);
    EXPECT_EQ(view.zoomLevel, 3);
    EXPECT_NEAR(view.centerLat, 51.5, 1e-12);
    EXPECT_NEAR(view.centerLon, -0.25, 1e-12);
    ExpectBox(view, {51.5 + 22.5, 51.5 - 22.5, -0.25 + 45, -0.25 - 45});
}

TEST(ResetToWholeWorld, BackToLevelOneAtZeroZero) {
    Viewport view = ShownViewport(800, 400, false);
    view.CenterAt(51.5, -0.25);
    view.ZoomIn();
    view.ResetToWholeWorld();
    EXPECT_EQ(view.zoomLevel, 1);
    EXPECT_EQ(view.magnification, 1);
    EXPECT_EQ(view.centerLat, 0);
    EXPECT_EQ(view.centerLon, 0);
    ExpectBox(view, {90, -90, 180, -180}, 0);
    EXPECT_DOUBLE_EQ(view.scaleX, 0.5);
    EXPECT_DOUBLE_EQ(view.scaleY, 1);
}

} // namespace
} // namespace kiv
