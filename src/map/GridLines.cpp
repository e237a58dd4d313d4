/*
 * Chooses the grid spacing for a zoom level, lists the lines within a box and words their labels.
 */
#include "map/GridLines.h"

#include "platform/CLocaleText.h"

#include <algorithm>
#include <cmath>

namespace kiv {

double GridSpacing(int zoomLevel) {
    if (zoomLevel <= 2) return 30;
    if (zoomLevel <= 4) return 10;
    if (zoomLevel == 5) return 5;
    if (zoomLevel == 6) return 2;
    // Level 7 gives 1 degree, level 9 a quarter.
    return std::ldexp(1.0, 7 - zoomLevel);
}

std::vector<double> GridValues(double low, double high, double spacing, double limit) {
    // trunc rounds towards zero, so a negative low needs one step more: from -25 to 25 with
    // spacing 10, lo is -30 and hi is 30, giving -20 to 20.
    const double lo = std::clamp(low >= 0 ? spacing * std::trunc(low / spacing)
                                          : spacing * (std::trunc(low / spacing) - 1),
                                 -limit, limit);
    const double hi = std::clamp(high >= 0 ? spacing * (std::trunc(high / spacing) + 1)
                                           : spacing * std::trunc(high / spacing),
                                 -limit, limit);
    std::vector<double> values;
    // Multiplying instead of adding up keeps rounding errors from growing along the list.
    for (int k = 1; lo + k * spacing < hi; ++k) values.push_back(lo + k * spacing);
    return values;
}

std::string GridLabel(double value, double spacing) {
    if (spacing >= 1) return FormatCLocale("%.lf", value);
    // Split without the sign, which the format puts back: -0.25 has 0 whole degrees and would lose
    // its minus.
    const double magnitude = std::fabs(value);
    const int degrees = static_cast<int>(magnitude);
    const double minutesLeft = (magnitude - degrees) * 60;
    const int minutes = static_cast<int>(minutesLeft);
    const int seconds = static_cast<int>((minutesLeft - minutes) * 60);
    return FormatCLocale(value >= 0 ? "%d %d' %d\"" : "-%d %d' %d\"", degrees, minutes, seconds);
}

} // namespace kiv
