#pragma once
// Reals as the files write and read them ("%lf"), independent of the
// process locale: a desktop toolkit may switch LC_NUMERIC to the user's
// language, and the files must still say "47.500000", never "47,500000".

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// sscanf "%lf": leading white space skipped, then the longest number at the
// start of the text (sign, digits, point, exponent, "inf", "nan"). Nothing
// when the text does not start with a number or the number is out of range.
std::optional<double> ScanDouble(std::string_view text);

// printf "%.*f" with `decimals` places ("%lf" is 6).
std::string FormatFixed(double value, int decimals);

} // namespace kiv
