/*
 * Checks how angles are split into degrees, minutes and seconds and how they are printed. The
 * functions differ in what they do just below a full minute: FormatLatitudeDms prints 60 seconds,
 * SplitDms carries, TruncatedDms cuts, and FormatPositionWholeSeconds carries at whole seconds.
 * Damaged values such as infinity must also give a defined result.
 */
#include "geo/CoordinateText.h"

#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

TEST(FormatDms, LetterDegreesMinutesSeconds) {
    // The literal is split after the degree sign because a hex escape takes in all hex digits that
    // follow, and would swallow the 30.
    EXPECT_EQ(FormatLatitudeDms(-33.5), "S33\xB0"
                                        "30'0.00\"");
    EXPECT_EQ(FormatLongitudeDms(15.5), "E15\xB0"
                                        "30'0.00\"");
    EXPECT_EQ(FormatLatitudeDms(0), "N0\xB0"
                                    "0'0.00\"");
    EXPECT_EQ(FormatLongitudeDms(-122.25), "W122\xB0"
                                           "15'0.00\"");
    // 0.123456 degrees is 7.40736 minutes, and 0.40736 minutes is 24.44 seconds.
    EXPECT_EQ(FormatLatitudeDms(47.123456), "N47\xB0"
                                            "7'24.44\"");
}

TEST(FormatDms, CarriesNothingSoNearlyWholeMinutesPrintSixty) {
    // 10 degrees less 1/1000 of a second: 9 degrees 59 minutes 59.999 seconds.
    EXPECT_EQ(FormatLatitudeDms(10 - 0.001 / 3600), "N9\xB0"
                                                    "59'60.00\"");
}

TEST(SplitDms, CarriesSecondsIntoMinutesAndDegrees) {
    // 10 degrees 59 minutes 59.999 seconds: the seconds round to 60.00, which carries through the
    // minutes into the degrees.
    const Dms nearlyEleven = SplitDms(11 - 0.001 / 3600);
    EXPECT_EQ(nearlyEleven.degrees, 11);
    EXPECT_EQ(nearlyEleven.minutes, 0);
    EXPECT_EQ(nearlyEleven.seconds, 0);

    // The parts describe the magnitude, so the sign is lost here: 0.5125 degrees is 30.75 minutes,
    // or 30 minutes 45 seconds.
    const Dms south = SplitDms(-33.5125);
    EXPECT_EQ(south.degrees, 33);
    EXPECT_EQ(south.minutes, 30);
    EXPECT_NEAR(south.seconds, 45, 1e-6);

    // 59.996 seconds also rounds to 60.00 at two decimals. The carry stops at the minutes, 20
    // becoming 21, and the seconds are set to exactly 0.
    const Dms minuteCarry = SplitDms(5 + 20.0 / 60 + 59.996 / 3600);
    EXPECT_EQ(minuteCarry.degrees, 5);
    EXPECT_EQ(minuteCarry.minutes, 21);
    EXPECT_EQ(minuteCarry.seconds, 0);
}

// Converting a NaN or an out-of-range double to int is undefined in C++, so such values have to be
// caught before the conversion.
TEST(SplitDms, StaysDefinedForValuesFromDamagedFiles) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), 1e300}) {
        const Dms dms = SplitDms(bad);
        EXPECT_GE(dms.minutes, 0);
        EXPECT_FALSE(FormatLatitudeDms(bad).empty());
    }
}

// For -45.515625 the fraction is 30.9375 minutes, and 0.9375 minutes is 56.25 seconds. The result
// carries no sign.
TEST(TruncatedDms, CutsEachPartWithoutCarry) {
    struct Case {
        double angle;
        int degrees, minutes;
        double seconds;
    };
    // 33/64 and 1/64 are exact in binary, so the seconds come out exactly.
    for (const auto& c :
         {Case{51.5, 51, 30, 0}, Case{-0.25, 0, 15, 0}, Case{-45.515625, 45, 30, 56.25},
          Case{10.015625, 10, 0, 56.25}, Case{0, 0, 0, 0}}) {
        const Dms dms = TruncatedDms(c.angle);
        EXPECT_EQ(dms.degrees, c.degrees) << c.angle;
        EXPECT_EQ(dms.minutes, c.minutes) << c.angle;
        EXPECT_NEAR(dms.seconds, c.seconds, 1e-9) << c.angle;
    }
    const Dms nearlyEleven = TruncatedDms(11 - 0.001 / 3600);
    EXPECT_EQ(nearlyEleven.degrees, 10);
    EXPECT_EQ(nearlyEleven.minutes, 59);
    EXPECT_NEAR(nearlyEleven.seconds, 59.999, 1e-6) << "where SplitDms would carry";
}

// Seconds are padded to two places with a blank, minutes are not. Zero counts as north and east.
TEST(FormatPositionWholeSeconds, NamesAPositionInWholeSecondsWithCarries) {
    struct Case {
        double lat, lon;
        const char* expected;
    };
    for (const auto& [lat, lon, expected] :
         {Case{10.5, 20.0 + 5.0 / 60, "10 30' 0\"N, 20 5' 0\"E"},
          Case{-33.5125, -151.25, "33 30'45\"S, 151 15' 0\"W"},
          Case{11 - 0.001 / 3600, 0, "11 0' 0\"N, 0 0' 0\"E"},
          // 59.7 s would read as 60 in whole seconds: one minute more instead.
          Case{10 + 59.0 / 60 + 59.7 / 3600, 5 + 12.0 / 60 + 59.4 / 3600, "11 0' 0\"N, 5 12'59\"E"},
          Case{0.25, 179 + 59.0 / 60 + 59.6 / 3600, "0 15' 0\"N, 180 0' 0\"E"}}) {
        EXPECT_EQ(FormatPositionWholeSeconds(lat, lon), expected) << lat << ", " << lon;
    }
}

TEST(TruncatedDms, StaysDefinedForDamagedValues) {
    const Dms damaged = TruncatedDms(std::numeric_limits<double>::infinity());
    EXPECT_EQ(damaged.degrees, 0);
}

} // namespace
} // namespace kiv
