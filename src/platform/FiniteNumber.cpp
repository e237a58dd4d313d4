/*
 * Reads finite numbers out of text and checks latitude/longitude boxes. ParseFiniteNumber wants
 * the whole text to be one number, while ScanFiniteNumber is content with what its scanner finds.
 * ParseLatLonBox cuts its text at the commas, puts each piece through the strict reader and ends
 * in CheckLatLonBox, so typed boxes and boxes of ready numbers meet the same limits.
 */
#include "platform/FiniteNumber.h"

#include "platform/CLocaleText.h"

#include <charconv>
#include <cmath>

namespace kiv {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

bool IsFiniteNumber(double value) {
    return std::isfinite(value);
}

bool IsFiniteWithin(double value, double lowest, double highest) {
    return std::isfinite(value) && value >= lowest && value <= highest;
}

std::optional<double> ParseFiniteNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but not a plus sign; people type either.
    if (begin != end && *begin == '+') {
        ++begin;
        // from_chars would accept the minus left after the skipped plus, and "+-5" would read as
        // -5.
        if (begin != end && *begin == '-') return std::nullopt;
    }
    double value = 0;
    const auto [stop, failure] = std::from_chars(begin, end, value);
    // A lone "+" leaves nothing to read, "12abc" stops before the end and "1e999" is out of range.
    // "inf" and "nan" are read without failure, so only isfinite refuses them.
    if (begin == end || failure != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ScanFiniteNumber(std::string_view text) {
    const std::optional<double> value = ScanDoubleCLocale(text);
    if (!value || !IsFiniteNumber(*value)) return std::nullopt;
    return value;
}

std::optional<LatLonBox> CheckLatLonBox(double north, double south, double east, double west,
                                        std::string& error) {
    if (!IsFiniteWithin(north, -90, 90) || !IsFiniteWithin(south, -90, 90) ||
        !IsFiniteWithin(east, -180, 180) || !IsFiniteWithin(west, -180, 180) || south > north) {
        error = "the box's latitudes must lie within -90..90 with north not below south, its "
                "longitudes within -180..180";
        return std::nullopt;
    }
    // Filled by position, so this order must match the order of the struct's fields.
    return LatLonBox{north, south, east, west};
}

std::optional<LatLonBox> ParseLatLonBox(std::string_view text, std::string& error) {
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',');
        const std::optional<double> value = ParseFiniteNumber(text.substr(0, comma));
        // The first three pieces must end at a comma and the fourth must not: "1,2,3" fails at i =
        // 2, "1,2,3,4,5" at i = 3.
        if (!value || (i < 3) == (comma == std::string_view::npos)) {
            error = "the box is NORTH,SOUTH,EAST,WEST in decimal degrees";
            return std::nullopt;
        }
        values[i] = *value;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return CheckLatLonBox(values[0], values[1], values[2], values[3], error);
}

} // namespace kiv
