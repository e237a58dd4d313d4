// The scale bar: its round length, its pixels at the window's center in both
// projections, and no bar where east-west has no length.

#include "map/ScaleBar.h"

#include "ViewportFixture.h"
#include "geo/Geodesy.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(RoundScaleLength, TakesTheNearestOfOneTwoAndFiveTimesAPowerOfTen) {
    struct Case {
        double nm, expected;
    };
    for (const auto& [nm, expected] :
         {Case{1, 1}, Case{1.41, 1}, Case{1.42, 2}, Case{3.16, 2}, Case{3.17, 5}, Case{7.07, 5},
          Case{7.08, 10}, Case{25, 20}, Case{35, 50}, Case{4320, 5000}, Case{0.7, 0.5},
          Case{0.03, 0.02}, Case{0.0082, 0.01}})
        EXPECT_DOUBLE_EQ(RoundScaleLength(nm), expected) << nm;
}

// Expected values from the window's degrees and the Earth's size:
// 111130.5556 m, that is 60.0057 nm, per degree; a radius of 3438.07 nm.
TEST(ScaleBarOf, IsAboutAFifthOfTheWidthAtTheCentersLatitude) {
    struct Case {
        ViewSetting view;
        double lengthNm;
        int pixels;
        const char* label;
    };
    for (const auto& [setting, lengthNm, pixels, label] : {
             // 1000 px over 360 degrees on the equator: 0.046292 px per nm.
             Case{{true, 1000, 500, 1}, 5000, 231, "5000 nm"},
             // 22.5 degrees across at latitude 60, where a degree is 30.0 nm: 1.48134 px per nm.
             Case{{true, 1000, 500, 5, 60, 10}, 100, 148, "100 nm"},
             // 0.00068665 degrees across: 24270.3 px per nm.
             Case{{true, 1000, 500, 20}, 0.01, 242, "0.01 nm"},
             // The globe's radius is 300 px: 0.0872582 px per nm.
             Case{{false, 800, 600, 1}, 2000, 174, "2000 nm"},
             // ... and 1000 px at magnification 2: 0.290861 px per nm.
             Case{{false, 1000, 1000, 2, 40, -100}, 500, 145, "500 nm"},
         }) {
        const std::optional<ScaleBar> bar = ScaleBarOf(ShownViewport(setting));
        ASSERT_TRUE(bar) << Describe(setting);
        EXPECT_DOUBLE_EQ(bar->lengthNm, lengthNm) << Describe(setting);
        EXPECT_EQ(bar->pixels, pixels) << Describe(setting);
        EXPECT_EQ(bar->label, label) << Describe(setting);
    }
}

TEST(ScaleBarOf, StaysNearAFifthOfTheWidthAtEveryZoomLevelAndFollowsTheLatitude) {
    for (const bool flat : {true, false})
        for (int zoom = 1; zoom <= 30; ++zoom) {
            const ViewSetting setting{flat, 1200, 700, zoom, 30, 10};
            const std::optional<ScaleBar> bar = ScaleBarOf(ShownViewport(setting));
            ASSERT_TRUE(bar) << Describe(setting);
            // Nearest on a logarithmic scale: within sqrt(2.5) of 240 px.
            EXPECT_GE(bar->pixels, 151) << Describe(setting);
            EXPECT_LE(bar->pixels, 380) << Describe(setting);
        }
    // Further north a mile east-west takes more of the flat map.
    const Viewport south = ShownViewport({true, 1000, 500, 6, 0, 0});
    const Viewport north = ShownViewport({true, 1000, 500, 6, 60, 0});
    EXPECT_NEAR(PixelsPerNmAtCenter(north), 2 * PixelsPerNmAtCenter(south), 1e-6);
}

// The ground between the positions under the bar's two ends, were it laid
// through the window's middle, is the bar's length.
TEST(ScaleBarOf, AgreesWithTheProjectionAcrossTheWindowsMiddle) {
    for (const ViewSetting& setting :
         {ViewSetting{true, 1200, 700, 8, 50, 10}, ViewSetting{false, 1200, 700, 8, 50, 10},
          ViewSetting{true, 900, 900, 12, -30, -70}, ViewSetting{false, 900, 900, 12, -30, -70},
          ViewSetting{true, 1000, 400, 16, 65, 150}}) {
        const Viewport view = ShownViewport(setting);
        const std::optional<ScaleBar> bar = ScaleBarOf(view);
        ASSERT_TRUE(bar) << Describe(setting);
        const int left = setting.width / 2 - bar->pixels / 2;
        const std::optional<GeoPoint> a = view.WindowToLatLon(left, setting.height / 2);
        const std::optional<GeoPoint> b =
            view.WindowToLatLon(left + bar->pixels, setting.height / 2);
        ASSERT_TRUE(a && b) << Describe(setting);
        const double nm = GreatCircleMetres(a->lat, a->lon, b->lat, b->lon) / 1852;
        // Within the pixel the length is truncated to, and the little the
        // great circle cuts off the parallel.
        EXPECT_NEAR(nm, bar->lengthNm, bar->lengthNm * (1.0 / bar->pixels + 0.002))
            << Describe(setting);
    }
}

TEST(ScaleBarOf, NothingWithoutASurfaceOrAtAPole) {
    EXPECT_FALSE(ScaleBarOf(Viewport()));
    for (const double lat : {90.0, -90.0, 95.0}) {
        Viewport view = ShownViewport(1000, 500);
        for (int i = 0; i < 4; ++i) view.ZoomIn();
        view.CenterAt(lat, 0);
        EXPECT_FALSE(ScaleBarOf(view)) << lat;
        EXPECT_EQ(PixelsPerNmAtCenter(view), 0) << lat;
    }
}

} // namespace
} // namespace kiv::test
