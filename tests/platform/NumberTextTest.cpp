/*
 * Checks that a number is read from the front of a text and written with a fixed count of
 * decimals.
 */
#include "platform/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(ScanDouble, ReadsTheLeadingNumberAsScanfDoes) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // The comma ends the number, so "12,5" gives 12. An overflowing 1e999 gives nothing, not
    // infinity.
    for (const auto& [text, expected] :
         {Case{"14.1", 14.1}, Case{"  -122.31xyz", -122.31}, Case{"+3", 3.0}, Case{"\t5e2", 500.0},
          Case{".5", 0.5}, Case{"7.", 7.0}, Case{"12,5", 12.0}, Case{"", std::nullopt},
          Case{"abc", std::nullopt}, Case{"-", std::nullopt}, Case{"+-1", std::nullopt},
          Case{"1e999", std::nullopt}}) {
        EXPECT_EQ(ScanDouble(text), expected) << '"' << text << '"';
    }
    EXPECT_TRUE(std::isinf(*ScanDouble("-inf")));
    EXPECT_TRUE(std::isnan(*ScanDouble("nan")));
}

TEST(FormatFixed, WritesAsPrintfInTheCLocale) {
    EXPECT_EQ(FormatFixed(47.435, 6), "47.435000");
    // The minus sign stays although the digits round to zero.
    EXPECT_EQ(FormatFixed(-0.0000004, 6), "-0.000000");
    // 2.5 is an exact tie and goes to the even neighbour, 2.
    EXPECT_EQ(FormatFixed(2.5, 0), "2");
    EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000.0");
}

} // namespace
} // namespace kiv
