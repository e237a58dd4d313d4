#include "geo/CoordinateText.h"

#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

TEST(FormatDms, LetterDegreesMinutesSeconds) {
    EXPECT_EQ(FormatLatitudeDms(-33.5), "S33\xB0"
                                        "30'0.00\"");
    EXPECT_EQ(FormatLongitudeDms(15.5), "E15\xB0"
                                        "30'0.00\"");
    EXPECT_EQ(FormatLatitudeDms(0), "N0\xB0"
                                    "0'0.00\"");
    EXPECT_EQ(FormatLongitudeDms(-122.25), "W122\xB0"
                                           "15'0.00\"");
    EXPECT_EQ(FormatLatitudeDms(47.123456), "N47\xB0"
                                            "7'24.44\"");
}

TEST(FormatDms, CarriesNothingSoNearlyWholeMinutesPrintSixty) {
    // 10 degrees less 1/1000 of a second: 9 degrees 59 minutes 59.999 seconds.
    EXPECT_EQ(FormatLatitudeDms(10 - 0.001 / 3600), "N9\xB0"
                                                    "59'60.00\"");
}

TEST(SplitDms, CarriesSecondsIntoMinutesAndDegrees) {
    const Dms nearlyEleven = SplitDms(11 - 0.001 / 3600);
    EXPECT_EQ(nearlyEleven.degrees, 11);
    EXPECT_EQ(nearlyEleven.minutes, 0);
    EXPECT_EQ(nearlyEleven.seconds, 0);

    const Dms south = SplitDms(-33.5125);
    EXPECT_EQ(south.degrees, 33);
    EXPECT_EQ(south.minutes, 30);
    EXPECT_NEAR(south.seconds, 45, 1e-6);

    const Dms minuteCarry = SplitDms(5 + 20.0 / 60 + 59.996 / 3600);
    EXPECT_EQ(minuteCarry.degrees, 5);
    EXPECT_EQ(minuteCarry.minutes, 21);
    EXPECT_EQ(minuteCarry.seconds, 0);
}

TEST(SplitDms, StaysDefinedForValuesFromDamagedFiles) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), 1e300}) {
        const Dms dms = SplitDms(bad);
        EXPECT_GE(dms.minutes, 0);
        EXPECT_FALSE(FormatLatitudeDms(bad).empty());
    }
}

TEST(SplitDmsWithoutCarry, TruncatesEachPartAndCarriesNothing) {
    const Dms nearlyEleven = SplitDmsWithoutCarry(11 - 0.001 / 3600);
    EXPECT_EQ(nearlyEleven.degrees, 10);
    EXPECT_EQ(nearlyEleven.minutes, 59);
    EXPECT_NEAR(nearlyEleven.seconds, 59.999, 1e-6);

    const Dms south = SplitDmsWithoutCarry(-122.3125);
    EXPECT_EQ(south.degrees, 122);
    EXPECT_EQ(south.minutes, 18);
    EXPECT_EQ(south.seconds, 45);

    const Dms damaged = SplitDmsWithoutCarry(std::numeric_limits<double>::infinity());
    EXPECT_EQ(damaged.degrees, 0);
}

} // namespace
} // namespace kiv
