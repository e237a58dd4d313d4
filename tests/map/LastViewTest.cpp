/*
 * Saves a view's zoom level and center to a profile file and restores them into another view,
 * checking both the text on disk and the resulting view. A test builds a shown viewport and a
 * temporary kiv.ini, moves the view or writes the keys by hand, then calls SaveLastView or
 * RestoreLastView. Restoring acts only when startWithLastView is set in the [View] section, and
 * only once per view, which the view's own lastViewRestored flag records. Unusable values in the
 * file fall back to zero or to the nearest permitted zoom level.
 */
#include "map/LastView.h"

#include "ViewportFixture.h"
#include "map/ViewportConstants.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::ShownViewport;
using test::TempDir;

// A fresh view is at level 1, so four steps give 5. The grid key stands for settings of other
// origin in the same section: saving must add its three keys behind it and leave it as it is. Both
// coordinates are written with six decimals.
TEST(SaveLastView, WritesZoomAndCenterToTheViewSection) {
    TempDir dir;
    dir.Write("kiv.ini", "[View]\r\ngrid=1\r\n");
    ProfileFile ini(dir.File("kiv.ini"));
    Viewport view = ShownViewport(800, 400);
    view.CenterAt(51.5, -0.25);
    for (int i = 0; i < 4; ++i) view.ZoomIn();
    ASSERT_TRUE(SaveLastView(view, ini));
    EXPECT_EQ(dir.Read("kiv.ini"), "[View]\r\n"
                                   "grid=1\r\n"
                                   "lastViewZoom=5\r\n"
                                   "lastViewLat=51.500000\r\n"
                                   "lastViewLon=-0.250000\r\n");
}

TEST(RestoreLastView, BringsTheSavedViewBack) {
    for (bool flat : {true, false}) {
        TempDir dir;
        ProfileFile ini(dir.File("kiv.ini"));
        Viewport closing = ShownViewport(800, 400, flat);
        closing.CenterAt(-33.946, 151.177);
        for (int i = 0; i < 6; ++i) closing.ZoomIn();
        ASSERT_TRUE(SaveLastView(closing, ini));
        ASSERT_TRUE(SetStartWithLastView(ini, true));

        // The second view and the reopened file share nothing with the first ones, so what comes
        // back has gone through the text on disk.
        Viewport opening = ShownViewport(800, 400, flat);
        RestoreLastView(opening, ProfileFile(dir.File("kiv.ini")));
        EXPECT_TRUE(opening.lastViewRestored);
        // Six steps from level 1 give 7, and the magnification doubles with each step: 2^6 = 64.
        EXPECT_EQ(opening.zoomLevel, 7) << flat;
        EXPECT_EQ(opening.magnification, 64) << flat;
        EXPECT_DOUBLE_EQ(opening.centerLat, -33.946) << flat;
        EXPECT_DOUBLE_EQ(opening.centerLon, 151.177) << flat;
        EXPECT_NEAR(opening.viewEast, closing.viewEast, 1e-9) << flat;
        EXPECT_NEAR(opening.viewNorth, closing.viewNorth, 1e-9) << flat;
    }
}

TEST(RestoreLastView, LeavesTheViewAloneUnlessAskedTo) {
    // A missing key counts as off, just like 0. The flag is still set, because the one chance to
    // restore is used up even when nothing is restored, and no redraw is asked for since the view
    // did not change.
    for (const char* setting : {"", "startWithLastView=0\r\n"}) {
        TempDir dir;
        dir.Write("kiv.ini", std::string("[View]\r\n") + setting +
                                 "lastViewZoom=5\r\nlastViewLat=51.5\r\nlastViewLon=-0.25\r\n");
        Viewport view = ShownViewport(800, 400);
        RestoreLastView(view, ProfileFile(dir.File("kiv.ini")));
        EXPECT_TRUE(view.lastViewRestored) << '"' << setting << '"';
        EXPECT_EQ(view.zoomLevel, 1) << '"' << setting << '"';
        EXPECT_EQ(view.centerLat, 0) << '"' << setting << '"';
        EXPECT_FALSE(view.redrawRequested) << '"' << setting << '"';
    }
}

TEST(RestoreLastView, RunsOncePerView) {
    TempDir dir;
    dir.Write(
        "kiv.ini",
        "[View]\r\nstartWithLastView=1\r\nlastViewZoom=3\r\nlastViewLat=10\r\nlastViewLon=20\r\n");
    Viewport view = ShownViewport(800, 400);
    RestoreLastView(view, ProfileFile(dir.File("kiv.ini")));
    ASSERT_EQ(view.zoomLevel, 3);
    // Moves away from the restored view, so a second restore that did anything would show: level 3
    // and latitude 10 would return in place of 2 and 0.
    view.CenterAt(0, 0);
    view.ZoomOut();
    RestoreLastView(view, ProfileFile(dir.File("kiv.ini")));
    EXPECT_EQ(view.zoomLevel, 2);
    EXPECT_EQ(view.centerLat, 0);
}

TEST(RestoreLastView, OutsideValuesStayWithinBounds) {
    struct Case {
        const char* zoom;
        const char* lat;
        int expectedZoom;
        double expectedLat;
    };
    // Zoom is held between 1 and kMaxZoomLevel, even for a number too long for 32 bits, and empty
    // text gives 1. Latitude is read as far as it is a number, so "12.5xyz" gives 12.5 and leading
    // blanks are skipped; text without a number, and nan or infinity, give 0.
    for (const auto& [zoom, lat, expectedZoom, expectedLat] :
         {Case{"99999", "10", kMaxZoomLevel, 10}, Case{"-5", "10", 1, 10},
          Case{"-99999999999", "10", 1, 10}, Case{"0", "10", 1, 10}, Case{"4", "abc", 4, 0},
          Case{"4", "nan", 4, 0}, Case{"4", "-inf", 4, 0}, Case{"4", "12.5xyz", 4, 12.5},
          Case{"4", "", 4, 0}, Case{"", "  7.25", 1, 7.25}}) {
        TempDir dir;
        dir.Write("kiv.ini", std::string("[View]\r\nstartWithLastView=1\r\nlastViewZoom=") + zoom +
                                 "\r\nlastViewLat=" + lat + "\r\nlastViewLon=20\r\n");
        Viewport view = ShownViewport(800, 400);
        RestoreLastView(view, ProfileFile(dir.File("kiv.ini")));
        EXPECT_EQ(view.zoomLevel, expectedZoom) << "zoom \"" << zoom << "\" lat \"" << lat << '"';
        EXPECT_EQ(view.centerLat, expectedLat) << "zoom \"" << zoom << "\" lat \"" << lat << '"';
        EXPECT_EQ(view.centerLon, 20) << "a bad latitude leaves the longitude usable";
    }
}

TEST(RestoreLastView, MissingPositionKeysReadAsZero) {
    TempDir dir;
    dir.Write("kiv.ini", "[View]\r\nstartWithLastView=1\r\nlastViewZoom=2\r\n");
    Viewport view = ShownViewport(800, 400);
    // Starts away from zero, so that the zeros below prove the center was set and not merely left
    // alone.
    view.CenterAt(10, 20);
    RestoreLastView(view, ProfileFile(dir.File("kiv.ini")));
    EXPECT_EQ(view.centerLat, 0);
    EXPECT_EQ(view.centerLon, 0);
    EXPECT_EQ(view.zoomLevel, 2);
}

TEST(RestoreLastView, ReachesTheSavedLevelFromAViewAlreadyZoomedIn) {
    // A scenery list loaded at start-up has zoomed to fit before the last view comes back.
    TempDir dir;
    dir.Write(
        "kiv.ini",
        "[View]\r\nstartWithLastView=1\r\nlastViewZoom=4\r\nlastViewLat=10\r\nlastViewLon=20\r\n");
    Viewport view = ShownViewport(800, 400);
    // Eight steps lead to level 9, so restoring level 4 has to go down. Adding the saved steps to
    // the present level would miss it.
    for (int i = 0; i < 8; ++i) view.ZoomIn();
    RestoreLastView(view, ProfileFile(dir.File("kiv.ini")));
    EXPECT_EQ(view.zoomLevel, 4);
    EXPECT_EQ(view.magnification, 8);
    // At level 4 the magnification is 8, and 360 / 8 = 45 degrees fit across the surface.
    EXPECT_NEAR(view.viewEast - view.viewWest, 45, 1e-9);
}

TEST(StartWithLastView, WrittenAtOnce) {
    TempDir dir;
    ProfileFile ini(dir.File("kiv.ini"));
    EXPECT_FALSE(StartWithLastView(ini));
    ASSERT_TRUE(SetStartWithLastView(ini, true));
    EXPECT_EQ(dir.Read("kiv.ini"), "[View]\r\nstartWithLastView=1\r\n");
    // Read through a newly opened file: the setting must be on disk at once, not just held in the
    // first object.
    EXPECT_TRUE(StartWithLastView(ProfileFile(dir.File("kiv.ini"))));
    ASSERT_TRUE(SetStartWithLastView(ini, false));
    EXPECT_FALSE(StartWithLastView(ProfileFile(dir.File("kiv.ini"))));
}

} // namespace
} // namespace kiv
