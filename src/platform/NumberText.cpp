/*
 * Converts reals from and to text with from_chars and to_chars, which do not consult the locale.
 */
#include "platform/NumberText.h"

#include <array>
#include <charconv>

namespace kiv {

std::optional<double> ScanDouble(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    bool negative = false;
    // from_chars rejects a leading plus, so the sign is taken off here and applied to the result.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes no sign of its own here, so "+-1" stays refused.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text after the number does not matter: "12.5abc" gives 12.5, while "1e999" is out of range
    // and gives nothing.
    if (error != std::errc{}) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatFixed(double value, int decimals) {
    // Room for the largest double written out in full.
    std::array<char, 400> buffer;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    // A result that does not fit the buffer becomes an empty string. to_chars writes no
    // terminating null, so `end` marks the length.
    if (error != std::errc{}) return {};
    return std::string(buffer.data(), end);
}

} // namespace kiv
