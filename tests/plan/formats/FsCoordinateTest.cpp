/*
 * Pins down how a signed angle becomes a plan file's letter, degrees and minutes, and how those
 * three parts become a signed angle again. Both directions are first tested apart against fixed
 * tables, then chained through sscanf to bound the error of a round trip. The tests share no
 * state.
 */
#include "plan/formats/FsCoordinate.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace kiv {
namespace {

TEST(FormatFsCoordinate, WritesHemisphereDegreesAndMinutes) {
    struct Case {
        double value;
        bool isLatitude;
        const char* expected;
    };
    // The letter carries the sign and the digits the magnitude: -33.25 gives S, 33 degrees and
    // 0.25 * 60 = 15.00 minutes. The sign has to come from the value itself, since -0.001 keeps
    // its S although its degrees print as 0.
    for (const auto& [value, isLatitude, expected] : {
             Case{47.5, true, "N47* 30.00'"},
             Case{-33.25, true, "S33* 15.00'"},
             Case{-12.5, false, "W12* 30.00'"},
             Case{8.1, false, "E8* 6.00'"},
             Case{0, true, "N0* 0.00'"},
             Case{0, false, "E0* 0.00'"},
             Case{-0.001, true, "S0* 0.06'"},
             // Minutes that would print as 60.00 roll into the next degree.
             Case{11 - 0.0003 / 60, false, "E11* 0.00'"},
             Case{-(11 - 0.0003 / 60), false, "W11* 0.00'"},
             Case{10.999, true, "N10* 59.94'"},
             // The largest value written, whatever comes in.
             Case{180, false, "E179* 59.59'"},
             Case{-250, false, "W179* 59.59'"},
             Case{90, true, "N90* 0.00'"},
         })
        EXPECT_EQ(FormatFsCoordinate(value, isLatitude), expected) << value;
}

TEST(FormatFsCoordinate, NotANumberWritesZeroRatherThanGarbage) {
    // NaN fails every ordered comparison, so a range check made of < and > alone would let it
    // through.
    EXPECT_EQ(FormatFsCoordinate(std::numeric_limits<double>::quiet_NaN(), true), "N0* 0.00'");
}

TEST(ParseFsCoordinate, AddsMinutesAndTurnsSouthAndWestNegative) {
    struct Case {
        char letter;
        int degrees;
        double minutes;
        double expected;
    };
    // The sign applies to the sum of degrees and minutes / 60, not to the degrees alone: S with
    // -10 and 30 is -(-10 + 0.5) = 9.5.
    for (const auto& [letter, degrees, minutes, expected] : {
             Case{'N', 47, 30, 47.5},
             Case{'S', 47, 30, -47.5},
             Case{'E', 12, 30, 12.5},
             Case{'W', 12, 30, -12.5},
             Case{'W', 0, 6, -0.1},
             Case{'N', 0, 0, 0},
             // Minutes beyond 60 and negative ones add as they stand.
             Case{'N', 10, 75, 11.25},
             Case{'N', 10, -30, 9.5},
             // Only the capital letters turn the sign.
             Case{'s', 10, 0, 10},
             Case{'w', 10, 0, 10},
             Case{'X', 10, 0, 10},
             // A negative degree count is taken as written.
             Case{'S', -10, 30, 9.5},
         })
        EXPECT_DOUBLE_EQ(ParseFsCoordinate(letter, degrees, minutes), expected)
            << letter << degrees << " " << minutes;
}

TEST(FsCoordinate, WhatIsWrittenReadsBackWithinAHundredthOfAMinute) {
    for (const double value : {47.4497, -122.3088, 0.0042, -0.99999, 89.99, -179.5}) {
        for (const bool isLatitude : {true, false}) {
            // -122.3088 and -179.5 make sense as longitudes only.
            if (isLatitude && (value > 90 || value < -90)) continue;
            const std::string text = FormatFsCoordinate(value, isLatitude);
            char letter = 0;
            int degrees = 0;
            double minutes = 0;
            ASSERT_EQ(std::sscanf(text.c_str(), "%c%d* %lf'", &letter, &degrees, &minutes), 3)
                << text;
            // Two decimals round by at most 0.005 minute, which is 0.005 / 60 degree; the 1e-12
            // leaves room for floating-point error.
            EXPECT_NEAR(ParseFsCoordinate(letter, degrees, minutes), value, 0.005 / 60 + 1e-12)
                << text;
        }
    }
}

} // namespace
} // namespace kiv
