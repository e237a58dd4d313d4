#pragma once
// printf and sscanf of numbers as the settings file and the status texts need
// them: always in the "C" locale. The GUI toolkit switches the process to the
// desktop's locale at start-up, and under a German one "%lf" would write
// "51,500000" into kiv.ini and read "51.5" back as 51.

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// snprintf(format, ...) in the "C" locale, whatever the process's locale is.
std::string FormatCLocale(const char* format, ...) __attribute__((format(printf, 1, 2)));

// `value` rounded to at most `decimals` places, as a user would type it: no
// trailing zeros after the point, no point without decimals, no "-0".
std::string RoundedNumberText(double value, int decimals);

// sscanf(text, "%lf") in the "C" locale: leading blanks skipped, the longest
// number at the start taken, the rest ignored. Nothing when no number starts
// the text. NaN and the infinities are numbers here, as for sscanf: a reader
// of settings or files takes ScanFiniteNumber (platform/FiniteNumber.h).
std::optional<double> ScanDoubleCLocale(std::string_view text);

} // namespace kiv
