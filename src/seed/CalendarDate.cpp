/*
 * Checks date text against the calendar and turns a date into a fractional year. Parsing and the
 * year fraction use the same leap-year rule and month lengths, so a parsed date falls within the
 * days counted for its year.
 */
#include "seed/CalendarDate.h"

#include <array>
#include <ctime>

namespace kiv {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// A sign or a space makes the whole text fail. The callers pass slices of two or four characters,
// so the value cannot overflow.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<CalendarDate> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<int> year = Digits(text.substr(0, 4));
    const std::optional<int> month = Digits(text.substr(5, 2));
    const std::optional<int> day = Digits(text.substr(8, 2));
    // The month is tested before DaysInMonth uses it as a table index.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

double DecimalYear(const CalendarDate& date) {
    // Whole days gone by: 2025-07-02 gives 1 here, and January to June add 181.
    int dayOfYear = date.day - 1;
    for (int month = 1; month < date.month; ++month) dayOfYear += DaysInMonth(date.year, month);
    const int daysInYear = IsLeapYear(date.year) ? 366 : 365;
    return date.year + static_cast<double>(dayOfYear) / daysInYear;
}

CalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

} // namespace kiv
