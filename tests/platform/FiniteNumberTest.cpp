/*
 * Pins down how text and doubles become usable numbers: NaN and the infinities are refused at each
 * of the entry points tested here. The range check takes a double, the strict parser needs the
 * whole text to be one number, and the scanner takes a leading number and ignores what follows.
 * The box parser reads four comma-separated numbers in the order north, south, east, west and puts
 * a reason in the error string when it refuses.
 */
#include "platform/FiniteNumber.h"

#include "platform/CLocaleText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(FiniteNumber, WithinLimitsRefusesNaNAndTheInfinities) {
    struct Case {
        double value;
        bool within;
    };
    // Both limits belong to the range, so 90 passes and 90.000001 does not. NaN compares false
    // with everything, so a test for "below or above" alone would let it through.
    for (const auto [value, within] :
         {Case{0, true}, Case{-90, true}, Case{90, true}, Case{90.000001, false}, Case{-91, false},
          Case{kNaN, false}, Case{-kNaN, false}, Case{kInfinity, false}, Case{-kInfinity, false}})
        EXPECT_EQ(IsFiniteWithin(value, -90, 90), within) << value;
    // Limits as wide as the doubles still keep the infinities out.
    EXPECT_FALSE(IsFiniteWithin(kInfinity, -kInfinity, kInfinity));
    EXPECT_FALSE(IsFiniteWithin(kNaN, -kInfinity, kInfinity));
}

TEST(FiniteNumber, ParsesOnlyAWholeFiniteNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const auto& [text, value] :
         {Case{"12.5", 12.5}, Case{" -3 ", -3.0}, Case{"+7", 7.0}, Case{"1e3", 1000.0},
          Case{"nan", std::nullopt}, Case{"NaN", std::nullopt}, Case{"-nan", std::nullopt},
          Case{"inf", std::nullopt}, Case{"-infinity", std::nullopt}, Case{"1e999", std::nullopt},
          Case{"12abc", std::nullopt}, Case{"", std::nullopt}, Case{"+-1", std::nullopt},
          Case{"1,5", std::nullopt}})
        EXPECT_EQ(ParseFiniteNumber(text), value) << text;
}

TEST(FiniteNumber, ABoxIsFourFiniteNumbersThatMakeOne) {
    std::string error;
    const std::optional<LatLonBox> box = ParseLatLonBox("49.5, 45.5,-119.5,-125", error);
    ASSERT_TRUE(box) << error;
    EXPECT_DOUBLE_EQ(box->north, 49.5);
    EXPECT_DOUBLE_EQ(box->west, -125);
    for (const char* bad : {"nan,nan,nan,nan", "inf,0,10,0", "10,-inf,10,0", "10,0,nan,0",
                            "10,0,10,-nan", "10,20,10,0", "91,0,10,0", "10,-90.5,10,0",
                            "10,0,180.5,0", "10,0,10,-181", "1e999,0,1,0", "1,2,3", "1,2,3,4,5"}) {
        // Cleared each time, so that the check below sees the reason for this text and not for the
        // one before.
        error.clear();
        EXPECT_FALSE(ParseLatLonBox(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(CheckLatLonBox(kNaN, kNaN, kNaN, kNaN, error));
}

TEST(FiniteNumber, SettingsNumbersThatAreNotFiniteAreNotNumbers) {
    for (const char* text : {"nan", " NAN", "inf", "-Infinity", "1e999", "abc", ""})
        EXPECT_FALSE(ScanFiniteNumber(text)) << text;
    // Trailing words are ignored here, while ParseFiniteNumber refuses "12abc".
    EXPECT_EQ(ScanFiniteNumber("51.5 and more"), 51.5);
    EXPECT_EQ(ScanFiniteNumber(" -3"), -3.0);
}

} // namespace
} // namespace kiv
