/*
 * Draws small made-up scenes into an image and checks single pixels, or counts pixels of a colour
 * within a rectangle. A test fills the fixture's shared document, options and plan, picks a view
 * by zoom level and center, and renders; a callback can adjust the scene just before drawing.
 * Expected places come from the view's own LatLonToWindow, so the checks concern the symbols and
 * not the projection. Views are often set a little off the symbol, because the black center cross
 * is drawn over the map. Later tests cover the cached fancy maps, abandoned drawings and the
 * painter's state.
 */
#include "map/MapRenderer.h"

#include "RenderFixture.h"
#include "map/FancyMaps.h"
#include "map/GridLines.h"
#include "map/MapStyle.h"
#include "support/CbdWriter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::At;
using test::Count;
using test::Dark;
using test::Rgb;

// The document, options, plan, notifier and renderer come from the base class. The test framework
// builds a new fixture for each test, so an option switched in one test does not reach the next;
// within a test it stays until changed.
class MapRendererTest : public test::RenderFixture {};

// A leg table row with what the map reads of it.
PlanLeg Leg(int32_t kind, double lat, double lon, double distance, double heading) {
    PlanLeg leg;
    leg.kind = kind;
    leg.latitude = lat;
    leg.longitude = lon;
    leg.legDistance = distance;
    leg.heading = heading;
    return leg;
}

TEST_F(MapRendererTest, AnEmptyDatabaseDrawsThePageTheOutlineTheGridAndTheCenterCross) {
    // 800 by 400 at level 1: the box is exactly the world.
    const Viewport view = View(1, 0, 0, true, 800, 400);
    DrawResult result{};
    const QImage image = Render(view, {}, &result);
    EXPECT_EQ(result, DrawResult::Completed);
    for (const auto& [x, y] : {std::pair{0, 10}, {799, 10}, {10, 0}, {10, 399}})
        EXPECT_EQ(At(image, x, y), Rgb(kBlack)) << "outline at " << x << ", " << y;
    // 400 pixels cover 180 degrees and 800 cover 360. Latitude 30 is at 200 - 30 * 400 / 180 =
    // 133.3, and longitude -150 at 30 * 800 / 360 = 66.7, which is cut to 66.
    EXPECT_EQ(At(image, 300, 133), Rgb(kLightGrey)); // latitude 30
    EXPECT_EQ(At(image, 66, 300), Rgb(kLightGrey));  // longitude -150
    EXPECT_EQ(At(image, 300, 150), Rgb(kWhite));
    // The cross: five pixels each way over the grid lines through the center.
    for (int d = -2; d <= 2; ++d) {
        EXPECT_EQ(At(image, 400 + d, 200), Rgb(kBlack));
        EXPECT_EQ(At(image, 400, 200 + d), Rgb(kBlack));
    }
    // One pixel past the arms the grid lines show again, which fixes the length of the cross at
    // two pixels to each side.
    EXPECT_EQ(At(image, 403, 200), Rgb(kLightGrey));
    EXPECT_EQ(At(image, 400, 203), Rgb(kLightGrey));
    // Nothing else: no colour anywhere.
    EXPECT_EQ(Count(image, 0, 0, 800, 400, test::Coloured), 0);
}

TEST_F(MapRendererTest, GridLinesAtTheSpacingOfTheZoomLevel) {
    for (int zoom = 1; zoom <= 11; ++zoom) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        const Viewport view = View(zoom, 10.3, 20.7);
        const QImage image = Render(view);
        const double s = GridSpacing(zoom);
        // A row halfway between two parallels, right of their labels.
        const double rowLat = s * (std::floor(10.3 / s) + 0.5);
        const int y = view.LatLonToWindow(20.7, rowLat).y;
        int expected = 0;
        // Starts at the first multiple of the spacing that is not west of the view, as grid lines
        // stand at whole multiples and not at steps from the edge.
        for (double lon = s * std::ceil(view.viewWest / s); lon < view.viewEast; lon += s) {
            const int x = view.LatLonToWindow(lon, rowLat).x;
            // Leaves out the strip where the parallels have their labels, and the meridians of 180
            // degrees, where the outline of the world is.
            if (x <= 40 || x >= view.drawWidth || lon <= -180 || lon >= 180) continue;
            ++expected;
            EXPECT_EQ(At(image, x, y), Rgb(kLightGrey)) << "meridian " << lon;
            // The point half a spacing to the west must be blank, so a grid drawn twice as dense
            // would fail here.
            const int between = view.LatLonToWindow(lon - s / 2, rowLat).x;
            if (between > 40) {
                EXPECT_EQ(At(image, between, y), Rgb(kWhite)) << lon - s / 2;
            }
        }
        EXPECT_GT(expected, 0);
        // Counting the whole row finds what the single checks cannot: a line at an unexpected
        // place, or one wider than a pixel.
        EXPECT_EQ(
            Count(image, 41, y, view.drawWidth, y + 1, [](QRgb c) { return c == Rgb(kLightGrey); }),
            expected);
    }
}

TEST_F(MapRendererTest, NoGridInTheGlobeButItsRimWhileSmall) {
    // The last argument selects the globe instead of the flat map. Its center is at (400, 300), so
    // the rim crosses at x = 400 - 300 = 100 and y = 300 - 300 = 0, and x = 98 is already outside.
    const QImage image = Render(View(1, 0, 0, false));
    // 800 by 600: the globe's radius is 300 pixels.
    EXPECT_EQ(At(image, 100, 300), Rgb(kBlack));
    EXPECT_EQ(At(image, 400, 0), Rgb(kBlack));
    EXPECT_EQ(At(image, 98, 300), Rgb(kWhite));
    EXPECT_EQ(Count(image, 0, 0, 800, 600, [](QRgb c) { return c == Rgb(kLightGrey); }), 0);
    options.grid = false;
    const QImage flat = Render(View(1, 0, 0));
    EXPECT_EQ(Count(flat, 0, 0, 800, 600, [](QRgb c) { return c == Rgb(kLightGrey); }), 0);
}

TEST_F(MapRendererTest, AVorIsAPlusBelowTheTransitionAndABlueRoseAboveIt) {
    options.grid = false;
    Add(NavaidType::Vor, 47, 8, 116.8, "SEA", "Seattle"); // variation 0: north is up
    for (const int zoom : {6, 7}) {
        const Viewport view = View(zoom, 47, 6.5); // the VOR right of the center cross
        const QImage image = Render(view);
        const WindowPoint v = view.LatLonToWindow(8, 47);
        // The middle is blue in both modes and does not tell them apart. The points further out
        // do: blue at level 7, blank at level 6.
        for (int d = -1; d <= 1; ++d) {
            EXPECT_EQ(At(image, v, d, 0), Rgb(kBlue)) << zoom;
            EXPECT_EQ(At(image, v, 0, d), Rgb(kBlue)) << zoom;
        }
        // symbolSize 50 on an 800-pixel surface: the rose's radius.
        const QRgb onCircle = zoom == 7 ? Rgb(kBlue) : Rgb(kWhite);
        EXPECT_EQ(At(image, v, -50, 0), onCircle) << zoom;
        EXPECT_EQ(At(image, v, 0, 49), onCircle) << zoom;
        EXPECT_EQ(At(image, v, 0, -20), onCircle) << "north line, zoom " << zoom;
        EXPECT_EQ(At(image, v, 45, 0), onCircle) << "east tick, zoom " << zoom;
        // Blank in both modes: the rose has a line to the north, but to the east just a tick near
        // the circle, and nothing halfway to the south.
        EXPECT_EQ(At(image, v, 30, 0), Rgb(kWhite)) << zoom;
        EXPECT_EQ(At(image, v, 0, 20), Rgb(kWhite)) << zoom;
    }
}

TEST_F(MapRendererTest, TheTransitionLevelDecidesTheMode) {
    options.grid = false;
    options.transitionLevel = 3;
    Add(NavaidType::Vor, 47, 8);
    // Full symbols begin one level above the transition level, so 4 is the first one here. With
    // the default setting, level 6 still shows a plus.
    const Viewport view = View(4, 47, 4);
    EXPECT_EQ(At(Render(view), view.LatLonToWindow(8, 47), -50, 0), Rgb(kBlue));
}

TEST_F(MapRendererTest, AnNdbIsAGreyDiscWithAWhiteHoleInFullSymbols) {
    options.grid = false;
    Add(NavaidType::Ndb, 47, 8, 362, "BF", "Boeing");
    const Viewport view = View(7, 47, 6.5);
    const QImage image = Render(view);
    const WindowPoint n = view.LatLonToWindow(8, 47);
    // symbolSize 50: the disc's radius 8, the hole's 4.
    EXPECT_EQ(At(image, n, -8, 0), Rgb(kGreen));
    EXPECT_EQ(At(image, n, -6, 0), Rgb(kLightGrey));
    EXPECT_EQ(At(image, n, -4, 0), Rgb(kGreen));
    EXPECT_EQ(At(image, n, 0, 0), Rgb(kWhite));
    EXPECT_EQ(At(image, n, 0, 6), Rgb(kLightGrey));
    EXPECT_EQ(At(image, n, -10, 0), Rgb(kWhite));

    const Viewport small = View(6, 47, 6.5);
    const QImage plus = Render(small);
    const WindowPoint p = small.LatLonToWindow(8, 47);
    EXPECT_EQ(At(plus, p, 1, 0), Rgb(kGreen));
    EXPECT_EQ(At(plus, p, 0, -1), Rgb(kGreen));
    EXPECT_EQ(At(plus, p, 2, 0), Rgb(kWhite)); // the end point is left out
    EXPECT_EQ(At(plus, p, -6, 0), Rgb(kWhite));
}

TEST_F(MapRendererTest, EveryClassHasItsSymbol) {
    options.grid = false;
    options.ils = options.markers = options.routes = true;
    Add(NavaidType::Ils, 0.01, 0, 111.7, "ISEA", "", 0, 90);     // localiser heading east
    Add(NavaidType::Runway, -0.01, 0, 0, "", "", 150, 0, 10000); // north-south, 10000 ft
    Add(NavaidType::InnerMarker, 0.005, 0.01);
    Add(NavaidType::MiddleMarker, 0.005, 0.015);
    Add(NavaidType::OuterMarker, 0.005, 0.02);
    Add(NavaidType::GpsFix, -0.005, 0.02, 0, "7");
    Add(NavaidType::Atis, -0.005, 0.01, 118);
    Add(NavaidType::Waypoint, -0.005, -0.01, 0, "ALKIA", "ALKIA");
    Add(NavaidType::RouteSegment, 0.015, -0.02, 0, "", "V23", 0, 0.015, 0.02);
    // Level 11: 2 km is 40 pixels, 10000 ft 62.
    const Viewport view = View(11, 0, 0);
    // An ILS has a zone as well, and its grey disc could cover pixels that are expected to be
    // white.
    options.showAirportZones = false;
    const QImage image = Render(view);
    // Takes the latitude first, as Add does, while LatLonToWindow takes the longitude first.
    // Swapped arguments would still compile.
    const auto at = [&](double lat, double lon) { return view.LatLonToWindow(lon, lat); };

    const WindowPoint ils = at(0.01, 0);
    EXPECT_EQ(At(image, ils, 1, 1), Rgb(kRed)); // the cross
    // The feather, 40 pixels west and 4 wide at its end: its edges halfway.
    EXPECT_EQ(At(image, ils, -20, 2), Rgb(kRed));
    EXPECT_EQ(At(image, ils, -20, -2), Rgb(kRed));
    // The localiser heads east and its feather trails to the west, so this side stays blank.
    EXPECT_EQ(At(image, ils, 20, 0), Rgb(kWhite));

    const WindowPoint runway = at(-0.01, 0);
    // 62 pixels centered on the position reach 31 each way: 25 is still on the runway, 40 is
    // beyond its end.
    EXPECT_EQ(At(image, runway, 0, -25), Rgb(kBlack)); // 62 pixels long
    EXPECT_EQ(At(image, runway, 0, 25), Rgb(kBlack));
    EXPECT_EQ(At(image, runway, 0, -40), Rgb(kWhite));

    struct Marker {
        double lon;
        RgbColor outline;
    };
    // The three kinds of marker share the light grey filling and differ in the colour of the
    // outline.
    for (const auto& [lon, outline] :
         {Marker{0.01, kAmber}, Marker{0.015, kGreen}, Marker{0.02, kRed}}) {
        const WindowPoint m = at(0.005, lon);
        EXPECT_EQ(At(image, m, -2, 0), Rgb(outline)) << lon;
        EXPECT_EQ(At(image, m, 0, 0), Rgb(kLightGrey)) << lon;
    }

    const WindowPoint fix = at(-0.005, 0.02);
    EXPECT_EQ(At(image, fix, 0, -4), Rgb(kAmber));
    EXPECT_EQ(At(image, fix, 4, 0), Rgb(kAmber));
    EXPECT_EQ(At(image, fix, -3, -2), Rgb(kAmber)); // the diamond
    EXPECT_EQ(At(image, fix, -3, -3), Rgb(kWhite));

    const WindowPoint atis = at(-0.005, 0.01);
    EXPECT_EQ(At(image, atis, -1, -1), Rgb(kRed)); // the 3 by 3 square
    EXPECT_EQ(At(image, atis, 2, 2), Rgb(kRed));
    EXPECT_EQ(At(image, atis, 0, 0), Rgb(kWhite));

    const WindowPoint waypoint = at(-0.005, -0.01);
    EXPECT_EQ(At(image, waypoint, 0, -1), Rgb(kAmber));
    EXPECT_EQ(At(image, waypoint, 1, 2), Rgb(kAmber));

    // The segment runs along latitude 0.015 from longitude -0.02 to 0.02, so longitude 0 is its
    // middle, far from either end.
    const WindowPoint route = at(0.015, 0);
    EXPECT_EQ(At(image, route, 0, 0), Rgb(kBeige));
}

TEST_F(MapRendererTest, AirportZonesAreGreyDiscsOrSmallCrosses) {
    options.grid = false;
    Add(NavaidType::Airport, 0, 0, 0, "KSEA", "Seattle Tacoma");
    // Off the center cross.
    const Viewport full = View(11, 0.02, 0.02);
    const QImage disc = Render(full);
    const WindowPoint a = full.LatLonToWindow(0, 0);
    EXPECT_EQ(At(disc, a, 30, 0), Rgb(kLightGrey)); // 2 km: 40 pixels
    EXPECT_EQ(At(disc, a, 0, -30), Rgb(kLightGrey));
    EXPECT_EQ(At(disc, a, 45, 0), Rgb(kWhite));

    const Viewport small = View(5, 1, 1);
    const QImage cross = Render(small);
    const WindowPoint c = small.LatLonToWindow(0, 0);
    // The cross's diagonal runs from one pixel before the position to two after it. The pixel at 3
    // is where it stops and stays blank.
    for (int d = -1; d <= 2; ++d) EXPECT_EQ(At(cross, c, d, d), Rgb(kLightGrey)) << d;
    EXPECT_EQ(At(cross, c, 3, 3), Rgb(kWhite));

    options.showAirportZones = false;
    EXPECT_EQ(At(Render(full), a, 30, 0), Rgb(kWhite));
}

// Each class with its option off draws nothing at all: the image is that of
// an empty database.
TEST_F(MapRendererTest, AHiddenClassDrawsNothing) {
    struct Case {
        NavaidType type;
        bool ViewOptions::*option;
    };
    for (const int zoom : {5, 11}) {
        for (const auto& [type, option] :
             {Case{NavaidType::Vor, &ViewOptions::vor}, Case{NavaidType::Ndb, &ViewOptions::ndb},
              Case{NavaidType::Ils, &ViewOptions::ils}, Case{NavaidType::Atis, &ViewOptions::atis},
              Case{NavaidType::Waypoint, &ViewOptions::waypoints},
              Case{NavaidType::RouteSegment, &ViewOptions::routes},
              Case{NavaidType::Airport, &ViewOptions::airports},
              Case{NavaidType::Runway, &ViewOptions::airports},
              Case{NavaidType::OuterMarker, &ViewOptions::markers}}) {
            // Markers are drawn in full symbols only.
            if (type == NavaidType::OuterMarker && zoom == 5) continue;
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " zoom " << zoom);
            doc.ClearDatabase();
            // The previous turn ended with its class switched off, so each turn starts again from
            // the defaults. Idents and frequencies are switched on so that a label left behind by
            // a hidden class would be noticed too.
            options = ViewOptions{};
            options.id = options.freq = true;
            // ILSs have zones too, which "airports" governs.
            options.showAirportZones = type != NavaidType::Ils;
            const Viewport view = View(zoom, 0, 0);
            // Taken before the record is added, with the same view and labels, so that any
            // difference later comes from the record alone.
            const QImage empty = Render(view);
            // A tenth of the window from the center; a route segment from there
            // to the center, a runway 5000 ft long.
            const double away = (view.viewEast - view.viewWest) / 10;
            const double length = type == NavaidType::RouteSegment ? 0 : 5000;
            Add(type, away, away, 110, "ID", "Name", 100, 0, length);
            options.*option = true;
            // First shows that the record is visible at all. Without this, a symbol that never
            // appears would pass the check for hiding.
            EXPECT_NE(Render(view), empty);
            options.*option = false;
            EXPECT_EQ(Render(view), empty);
        }
    }
}

TEST_F(MapRendererTest, GpsFixesAreAlwaysDrawn) {
    options.vor = options.ndb = options.airports = options.atis = options.waypoints = false;
    Add(NavaidType::GpsFix, 0, 0, 0, "1");
    const Viewport view = View(1, 0, 0);
    // The fix is at the center of the view, under the cross. The cross reaches two pixels, so the
    // probe four pixels up meets the fix itself.
    EXPECT_EQ(At(Render(view), view.LatLonToWindow(0, 0), 0, -4), Rgb(kAmber));
}

TEST_F(MapRendererTest, PlanDataOnlyDrawsOnlyTheNavaidsOfTheRoute) {
    options.grid = false;
    const int first = Add(NavaidType::Vor, 0, -0.1);
    Add(NavaidType::Vor, 0, 0.1);
    Add(NavaidType::RouteSegment, 0.05, -0.1, 0, "", "V1", 0, 0.05, 0.1);
    options.routes = true;
    const Viewport view = View(9, 0, 0);
    const QImage everything = Render(view);
    const WindowPoint a = view.LatLonToWindow(-0.1, 0), b = view.LatLonToWindow(0.1, 0);
    const WindowPoint route = view.LatLonToWindow(0, 0.05);
    EXPECT_EQ(At(everything, b), Rgb(kBlue));
    EXPECT_EQ(At(everything, route), Rgb(kBeige));

    options.planDataOnly = true;
    // The route lists records by their index: Add returned that of the first VOR, and 2 is the
    // segment added third. The second VOR is not listed and has to vanish.
    plan.route = {first, 2}; // the route segment too: the routes layer is skipped anyway
    const QImage planned = Render(view);
    EXPECT_EQ(At(planned, a), Rgb(kBlue));
    EXPECT_EQ(At(planned, b), Rgb(kWhite));
    EXPECT_EQ(At(planned, route), Rgb(kWhite));

    plan.route.clear();
    doc.ClearDatabase();
    doc.RebuildTypeIndexes();
    const QImage empty = Render(view);
    Add(NavaidType::Vor, 0, -0.1);
    Add(NavaidType::GpsFix, 0, 0.1, 0, "1");
    Add(NavaidType::Airport, 0, 0, 0, "KXX", "Airport");
    // With an empty route nothing of the database is left, not even the GPS fix, which no option
    // of its own can hide.
    EXPECT_EQ(Render(view), empty);
}

TEST_F(MapRendererTest, ThePlanIsRedWithTocDiamondsAndLegLabels) {
    options.grid = false;
    options.planInformation = false;
    plan.windowOpen = true;
    // A row holds the end of its leg, and the leg starts at the row before. The first row is just
    // the starting point; the other two reach 0.2 degrees further east each, which is the 12
    // nautical miles given.
    plan.legs = {Leg(0, 0, -0.2, 0, 0), Leg(kTopOfClimbRow, 0, 0, 12, 90), Leg(1, 0, 0.2, 12, 90)};
    const Viewport view = View(9, 0, 0);
    const WindowPoint toc = view.LatLonToWindow(0, 0);
    const QImage image = Render(view);
    // The center cross covers the same spot with arms of two pixels, so the diamond is probed
    // three pixels up.
    EXPECT_EQ(At(image, toc, 0, -3), Rgb(kRed));  // the diamond's top
    EXPECT_EQ(At(image, toc, -30, 0), Rgb(kRed)); // the leg
    // "TOC" below to the right: heading 90 is within 90 degrees of north.
    EXPECT_GT(Count(image, toc.x + 5, toc.y + 5, toc.x + 35, toc.y + 20, Dark), 5);
    EXPECT_EQ(Count(image, toc.x - 50, toc.y - 30, toc.x + 50, toc.y - 5, Dark), 0);

    // With plan information each leg's "12.0 nm @ 90" below its middle.
    options.planInformation = true;
    const QImage informed = Render(view);
    const WindowPoint middle = view.LatLonToWindow(0.1, 0); // of the second leg
    EXPECT_GT(Count(informed, middle.x, middle.y + 5, middle.x + 80, middle.y + 30, Dark), 10);
    // The first image, drawn without plan information, is blank in this rectangle, so the dark
    // pixels just counted belong to the leg's label.
    EXPECT_EQ(Count(image, middle.x, middle.y + 5, middle.x + 80, middle.y + 30, Dark), 0);

    // Headings beyond 90 degrees from north put the labels above.
    plan.legs[1].heading = 120;
    const QImage above = Render(View(9, 0, 0));
    EXPECT_GT(Count(above, toc.x + 10, toc.y - 10, toc.x + 40, toc.y + 4, Dark), 5);

    // Closed window: no plan.
    plan.windowOpen = false;
    EXPECT_EQ(Count(Render(view), 0, 0, 800, 600, [](QRgb c) { return c == Rgb(kRed); }), 0);
}

TEST_F(MapRendererTest, ALegBetweenTheSamePositionDrawsNothing) {
    options.grid = false;
    plan.windowOpen = true;
    plan.legs = {Leg(0, 0, 0, 0, 0), Leg(kBeginDescentRow, 0, 0, 0, 0)};
    const QImage image = Render(View(9, 0, 0));
    EXPECT_EQ(Count(image, 0, 0, 800, 600, [](QRgb c) { return c == Rgb(kRed); }), 0);
    // Two arms of five pixels share the middle one: 5 + 5 - 1 = 9. One dark pixel more would mean
    // that the leg or its end had been given a label.
    EXPECT_EQ(Count(image, 0, 0, 800, 600, Dark), 9); // the center cross only
}

TEST_F(MapRendererTest, BlackPrintingMakesTheNavaidsBlackButNotMarkersOrThePlan) {
    options.grid = true;
    options.markers = true;
    Add(NavaidType::Vor, 0, -0.1);
    Add(NavaidType::OuterMarker, 0, 0.1);
    plan.windowOpen = true;
    plan.legs = {Leg(0, 0.05, -0.2, 0, 0), Leg(1, 0.05, 0.2, 24, 90)};
    const Viewport view = View(9, 0.03, 0.03); // the center off the grid lines
    const WindowPoint vor = view.LatLonToWindow(-0.1, 0), marker = view.LatLonToWindow(0.1, 0);
    const WindowPoint leg = view.LatLonToWindow(0.15, 0.05);
    const WindowPoint center{400, 300, true};
    struct Case {
        bool printing, forceBlack;
        RgbColor vorColour;
        bool cross;
    };
    // Black needs both conditions: printing without the option keeps the VOR blue, and so does the
    // option on the screen. The center cross depends on printing alone and is left out on paper.
    for (const auto& [printing, forceBlack, vorColour, cross] :
         {Case{true, true, kBlack, false}, Case{true, false, kBlue, false},
          Case{false, true, kBlue, true}}) {
        SCOPED_TRACE(testing::Message() << "printing " << printing << " black " << forceBlack);
        options.forceBlackPrinting = forceBlack;
        // The flag is captured under a new name because, before C++20, a lambda cannot capture a
        // structured binding directly.
        const QImage image =
            Render(view, [onPaper = printing](MapScene& scene) { scene.printing = onPaper; });
        EXPECT_EQ(At(image, vor, -50, 0), Rgb(vorColour));
        EXPECT_EQ(At(image, marker, -2, 0), Rgb(kRed));
        EXPECT_EQ(At(image, leg), Rgb(kRed));
        EXPECT_EQ(At(image, center, 2, 0) == Rgb(kBlack), cross);
    }
}

TEST_F(MapRendererTest, ABoxedVorLabelShowsNameFrequencyAndIdent) {
    options.grid = false;
    options.id = options.freq = true;
    Add(NavaidType::Vor, 0, 0, 116.8, "SEA", "Seattle");
    const Viewport view = View(9, 0, 0);
    const QImage image = Render(view);
    const WindowPoint v = view.LatLonToWindow(0, 0);
    // f = 48: the box's top-left at (x - 48, y + 24), two lines high.
    EXPECT_EQ(At(image, v, -48, 24), Rgb(kBlue));
    EXPECT_EQ(At(image, v, -48, 40), Rgb(kBlue));
    EXPECT_EQ(At(image, v, -49, 30), Rgb(kWhite));
    // Text is checked by counting dark pixels in its line, since the exact shape of the letters
    // depends on the fonts installed.
    EXPECT_GT(Count(image, v.x - 46, v.y + 25, v.x, v.y + 36, Dark), 10); // "Seattle"
    EXPECT_GT(Count(image, v.x - 46, v.y + 37, v.x, v.y + 48, Dark), 10); // "116.80 SEA"
}

TEST_F(MapRendererTest, TheTitleTheFlyToTargetAndTheFlightTrack) {
    options.grid = false;
    options.pageTitle = "Seattle";
    options.flightTrackDensity = 10;
    const Viewport view = View(9, 0, 0);
    FlightTrack track;
    track.loadedTracks = 1;
    // Twenty-one points along the equator, 0.02 degrees apart. Point 5, at longitude -0.2 + 5 *
    // 0.02 = -0.1, is raised to latitude 0.05, about 28 pixels above the others, so it shows
    // whether it was used.
    for (int i = 0; i <= 20; ++i)
        track.trackPoints.push_back({i, i == 5 ? 0.05 : 0.0, -0.2 + i * 0.02});
    const QImage image = Render(view, [&](MapScene& scene) {
        scene.flyToTarget = GeoPoint{0.1, 0.1};
        scene.flightTrack = &track;
    });
    EXPECT_GT(Count(image, 360, 1, 440, 30, Dark), 20);
    const WindowPoint target = view.LatLonToWindow(0.1, 0.1);
    // Outwards from the target: a red dot, a blank gap, a red ring at 7 pixels, and blank again
    // from 9.
    EXPECT_EQ(At(image, target), Rgb(kRed));
    EXPECT_EQ(At(image, target, 4, 0), Rgb(kWhite));
    EXPECT_EQ(At(image, target, 7, 0), Rgb(kRed));
    EXPECT_EQ(At(image, target, 9, 0), Rgb(kWhite));
    // Points 0, 10 and 20 joined: the line passes below point 5.
    const WindowPoint skipped = view.LatLonToWindow(-0.1, 0.05);
    const WindowPoint onLine = view.LatLonToWindow(-0.1, 0);
    EXPECT_EQ(At(image, skipped), Rgb(kWhite));
    EXPECT_EQ(At(image, onLine), Rgb(kRed));

    // A density of 1 uses each point, so the line now goes up to point 5. The title is cleared as
    // well, and the rectangle where it stood has to be blank.
    options.flightTrackDensity = 1;
    options.pageTitle.clear();
    const QImage dense = Render(view, [&](MapScene& scene) { scene.flightTrack = &track; });
    EXPECT_EQ(At(dense, skipped), Rgb(kRed));
    EXPECT_EQ(Count(dense, 360, 1, 440, 30, Dark), 0);

    track.Clear();
    const QImage cleared = Render(view, [&](MapScene& scene) { scene.flightTrack = &track; });
    EXPECT_EQ(Count(cleared, 0, 0, 800, 600, [](QRgb c) { return c == Rgb(kRed); }), 0);
}

TEST_F(MapRendererTest, OutlineMapsAreLightGreyLinesUnderTheGrid) {
    options.grid = false;
    // Latitude 10 from longitude -60 to 60 in eleven points, in the file's
    // units (2^31 is 90 or 180 degrees); zoom level 1 draws every fifth.
    const auto units = [](double degrees, double full) {
        // Latitude 10 becomes 10 / 90 * 2^31 = 238609294. The full 90 or 180 degrees would be 2^31
        // itself, one more than an int32_t can hold, so the values used must stay below that.
        return static_cast<int32_t>(degrees / full * 2147483648.0);
    };
    // Each point is a latitude followed by a longitude. Taking every fifth leaves points 0, 5 and
    // 10, at longitudes -60, 0 and 60, and the line through them still passes the pixel checked.
    for (int i = 0; i <= 10; ++i) {
        doc.outlinePoints.push_back(units(10, 90));
        doc.outlinePoints.push_back(units(-60 + 12 * i, 180));
    }
    doc.outlineMapsLoaded = 1;
    const Viewport view = View(1, 0, 0, true, 800, 400);
    const WindowPoint on = view.LatLonToWindow(0, 10);
    EXPECT_EQ(At(Render(view), on), Rgb(kLightGrey));
    options.showMaps = false;
    EXPECT_EQ(At(Render(view), on), Rgb(kWhite));
    options.showMaps = true;
    // The points are still in the document. The count of loaded maps by itself decides whether
    // they are drawn.
    doc.outlineMapsLoaded = 0;
    EXPECT_EQ(At(Render(view), on), Rgb(kWhite));
}

TEST_F(MapRendererTest, FancyMapsAreDrawnOnceAndShownAgainWhileTheViewStays) {
    options.grid = false;
    test::TempDir home;
    // One degree of latitude 10 north, eastward from longitude 0, category 1 in red.
    test::CbdSegmentSpec segment = test::CbdStraightSegment(36000, 0, 10, 1);
    // Latitude 10 is written as 36000, so a degree has 3600 units, and ten strokes of 360 units
    // add up to the one degree of the line.
    for (auto& stroke : segment.strokes) stroke.dLon = 360;
    home.Write("world_bdy.cbd", test::WriteCbd({segment}));
    CFancyMaps maps(home.path(), notifier);
    ASSERT_TRUE(maps.loaded);
    maps.settings.styles[1] = {0, 255, 0, 0};
    const Viewport view = View(3, 12, 2); // the center cross away from the line
    const WindowPoint on = view.LatLonToWindow(0.5, 10);
    const auto scene = [&](MapScene& s) { s.fancyMaps = &maps; };
    const QImage first = Render(view, scene);
    EXPECT_EQ(At(first, on), Rgb(kRed));
    EXPECT_TRUE(maps.cache.holdsPicture());
    // The file gone, the picture still shows the same view.
    std::filesystem::remove(home.File("world_bdy.cbd"));
    EXPECT_EQ(Render(view, scene), first);
    // Another view draws afresh, from no file.
    const Viewport moved = View(3, 12, 3);
    // The kept picture belongs to the earlier view and must not be used for this one. As the file
    // is gone, a fresh drawing has no line to show.
    EXPECT_NE(At(Render(moved, scene), moved.LatLonToWindow(0.5, 10)), Rgb(kRed));
    options.showFancyMaps = false;
    EXPECT_EQ(At(Render(view, scene), on), Rgb(kWhite));
}

TEST_F(MapRendererTest, AChangeOfViewWhileTheFancyMapsDrawAbandonsTheDrawing) {
    test::TempDir home;
    home.Write("world_bdy.cbd", test::WriteCbd({test::CbdStraightSegment(36000, 0, 5000, 1)}));
    CFancyMaps maps(home.path(), notifier);
    DrawResult result{};
    Render(
        View(3, 10, 0.5),
        [&](MapScene& s) {
            s.fancyMaps = &maps;
            s.abandonRequested = [] { return true; };
        },
        &result);
    EXPECT_EQ(result, DrawResult::Abandoned);
    // A half-drawn picture must not be kept: the next drawing of the same view would take it from
    // the cache and show it as the finished map.
    EXPECT_FALSE(maps.cache.holdsPicture());
}

// The VOR loop asks at its items 1, 101 and 201, and so does the zone loop
// over all records; never on a printer page.
TEST_F(MapRendererTest, ADrawingAsksToBeAbandonedEveryHundredItems) {
    for (int i = 0; i < 250; ++i) Add(NavaidType::Vor, 0, -0.5 + i * 0.004);
    const Viewport view = View(5, 0, 0);
    struct Case {
        bool printing, abandon;
        int asked;
        DrawResult result;
    };
    // 250 VORs give three questions in each of the two loops, so 6 when the answer is no. A yes
    // ends the drawing at the first question. On paper nothing is asked, so the drawing completes
    // although the answer would have been yes.
    for (const auto& [printing, abandon, asked, expected] :
         {Case{false, false, 6, DrawResult::Completed}, Case{false, true, 1, DrawResult::Abandoned},
          Case{true, true, 0, DrawResult::Completed}}) {
        int calls = 0;
        DrawResult result{};
        Render(
            view,
            [&, abandon = abandon, printing = printing](MapScene& scene) {
                scene.printing = printing;
                // The counter is captured by reference, because copies of the function must all
                // count into the same variable.
                scene.abandonRequested = [&calls, abandon] {
                    ++calls;
                    return abandon;
                };
            },
            &result);
        EXPECT_EQ(calls, asked) << "printing " << printing << " abandon " << abandon;
        EXPECT_EQ(result, expected);
    }
}

TEST_F(MapRendererTest, ThePaintersStateIsAsItWasAfterwards) {
    Add(NavaidType::Vor, 0, 0, 116.8, "SEA", "Seattle");
    const Viewport view = View(8, 0, 0);
    QImage image(800, 600, QImage::Format_RGB32);
    // Declared after the image and therefore destroyed before it, as Qt requires of a painter and
    // the device it paints on.
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::yellow);
    // The second turn gives up at the first question and leaves the drawing early. Pen, brush and
    // clipping have to be put back on that way out too, as the caller goes on using the painter.
    for (const bool abandon : {false, true}) {
        MapScene scene(doc, options);
        scene.abandonRequested = [abandon] { return abandon; };
        renderer.Draw(painter, view, scene);
        EXPECT_EQ(painter.pen(), QPen(Qt::green, 3));
        EXPECT_EQ(painter.brush(), QBrush(Qt::yellow));
        EXPECT_FALSE(painter.hasClipping());
    }
}

} // namespace
} // namespace kiv
