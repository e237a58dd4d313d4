/*
 * Checks the steps behind the map's grid of latitudes and longitudes: the spacing for a zoom
 * level, the values that fall into the view, and the label text. The functions share no state; a
 * spacing is an input of both GridValues and GridLabel.
 */
#include "map/GridLines.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(GridSpacing, ByZoomLevel) {
    struct Case {
        int zoom;
        double spacing;
    };
    // From level 7 on each level halves the spacing, so level 12 has 2^-5 and level 30 has 2^-23.
    // Powers of two are exact in a double, which allows the exact comparison.
    for (const auto& [zoom, spacing] :
         {Case{1, 30}, Case{2, 30}, Case{3, 10}, Case{4, 10}, Case{5, 5}, Case{6, 2}, Case{7, 1},
          Case{8, 0.5}, Case{9, 0.25}, Case{12, 1.0 / 32}, Case{30, 1.0 / 8388608}})
        EXPECT_EQ(GridSpacing(zoom), spacing) << "zoom " << zoom;
}

TEST(GridValues, FromTheMultipleBelowToTheOneAboveWithinTheLimits) {
    struct Case {
        double low, high, spacing, limit;
        std::vector<double> expected;
    };
    // Both outer multiples and the limit itself are left out: -1.25 to 1.25 by 0.5 widens to -1.5
    // and 1.5 and keeps -1 to 1.
    for (const auto& [low, high, spacing, limit, expected] :
         {Case{-90, 90, 30, 90, {-60, -30, 0, 30, 60}},
          Case{-270, 270, 30, 180, {-150, -120, -90, -60, -30, 0, 30, 60, 90, 120, 150}},
          Case{2.5, 7.5, 2, 90, {4, 6}},     // from 2 to 8, both left out
          Case{-7.5, -2.5, 2, 90, {-6, -4}}, // from -8 to -2
          Case{-1.25, 1.25, 0.5, 90, {-1, -0.5, 0, 0.5, 1}},
          Case{85, 95, 5, 90, {}}}) { // from 85 to 100, cut to 90
        SCOPED_TRACE(testing::Message() << low << " .. " << high << " by " << spacing);
        EXPECT_EQ(GridValues(low, high, spacing, limit), expected);
    }
}

TEST(GridLabel, WholeDegreesOrDegreesMinutesSeconds) {
    struct Case {
        double value, spacing;
        const char* expected;
    };
    // The spacing chooses the form, with minutes and seconds below one degree: 0.125 degree is 7.5
    // minutes. At -0.5 the whole degrees are 0, so the sign has to be written on its own.
    for (const auto& [value, spacing, expected] :
         {Case{30, 30, "30"}, Case{-150, 30, "-150"}, Case{0, 10, "0"}, Case{47, 1, "47"},
          Case{47.5, 0.5, "47 30' 0\""}, Case{-122.25, 0.25, "-122 15' 0\""},
          Case{0.125, 0.125, "0 7' 30\""}, Case{-0.5, 0.5, "-0 30' 0\""}})
        EXPECT_EQ(GridLabel(value, spacing), expected) << value;
}

} // namespace
} // namespace kiv
