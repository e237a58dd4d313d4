/*
 * Checks that dates are parsed strictly, turned into decimal years and taken from the clock as
 * real days.
 */
#include "seed/CalendarDate.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(CalendarDate, ReadsOnlyRealDaysInTheIsoForm) {
    const std::optional<CalendarDate> date = ParseIsoDate("2026-12-22");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year, 2026);
    EXPECT_EQ(date->month, 12);
    EXPECT_EQ(date->day, 22);
    EXPECT_TRUE(ParseIsoDate("2028-02-29"));
    // 2100 is no leap year, being a century not divisible by 400, while 2000 is. "2025-+4-01" has
    // the right length but a sign where a digit belongs.
    for (const char* bad :
         {"2025-02-29", "2100-02-29", "2025-13-01", "2025-00-10", "2025-04-31", "2025-4-01",
          "2025/04/01", "20250401", "2025-04-01x", "", "abcd-ef-gh", "2025-+4-01"})
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    EXPECT_TRUE(ParseIsoDate("2000-02-29"));
}

TEST(CalendarDate, TheDecimalYearCountsTheDaysGoneBy) {
    struct Case {
        CalendarDate date;
        double year;
    };
    // Days before the date are divided by the year's length: 2 July 2025 follows 181 + 1 = 182
    // days, and 1 March 2028 follows 31 + 29 = 60 of 366.
    for (const Case& c : {
             Case{{2025, 1, 1}, 2025.0},
             Case{{2025, 7, 2}, 2025 + 182.0 / 365},
             Case{{2028, 12, 31}, 2028 + 365.0 / 366},
             Case{{2028, 3, 1}, 2028 + 60.0 / 366},
         })
        EXPECT_DOUBLE_EQ(DecimalYear(c.date), c.year) << c.date.year << "-" << c.date.month;
}

TEST(CalendarDate, TodayIsARealDay) {
    const CalendarDate today = Today();
    EXPECT_GE(today.year, 2024);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
    EXPECT_TRUE(ParseIsoDate(text)) << text;
}

} // namespace
} // namespace kiv
