#include "plan/formats/FsCoordinate.h"

#include "platform/CLocaleText.h"

#include <cmath>

namespace kiv {

namespace {

// The largest value written; its minutes (59.59) stay clear of the roll-over.
constexpr double kLargestDegrees = 179.993166;
// Minutes from here on would be printed as 60.00 by "%.2lf".
constexpr double kMinutesRollOver = 59.995;

} // namespace

std::string FormatFsCoordinate(double value, bool isLatitude) {
    const char letter = isLatitude ? (value < 0 ? 'S' : 'N') : (value < 0 ? 'W' : 'E');
    double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude)) magnitude = 0;
    if (magnitude > kLargestDegrees) magnitude = kLargestDegrees;
    int degrees = static_cast<int>(magnitude);
    double minutes = (magnitude - degrees) * 60;
    if (minutes >= kMinutesRollOver) {
        minutes = 0;
        ++degrees;
    }
    return FormatCLocale("%c%d* %.2lf'", letter, degrees, minutes);
}

double ParseFsCoordinate(char letter, int degrees, double minutes) {
    const double value = degrees + minutes / 60;
    return letter == 'S' || letter == 'W' ? -value : value;
}

} // namespace kiv
