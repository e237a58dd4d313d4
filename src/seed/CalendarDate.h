#pragma once
// Calendar dates as the magnetic model takes them: "YYYY-MM-DD" in, a
// decimal year out.

#include <optional>
#include <string_view>

namespace kiv {

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

// The date of "YYYY-MM-DD" (four, two and two digits), or nothing when the
// text is not one or names no day of the calendar (2025-02-29).
std::optional<CalendarDate> ParseIsoDate(std::string_view text);

// The year and the fraction of it gone by at the start of the day, counted in
// days of that year (365 or 366): 2025-07-02 is 2025 + 182/365.
double DecimalYear(const CalendarDate& date);

// Today, in UTC.
CalendarDate Today();

} // namespace kiv
