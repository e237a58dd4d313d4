#include "geo/CoordinateText.h"

#include "geo/Truncate.h"

#include <cmath>
#include <cstdio>

namespace kiv {

namespace {

std::string FormatDms(char letter, double value) {
    const Dms dms = SplitDmsWithoutCarry(value);
    char text[48];
    std::snprintf(text, sizeof text, "%c%d%c%d'%2.2f\"", letter, dms.degrees, kDegreeSign,
                  dms.minutes, dms.seconds);
    return text;
}

} // namespace

std::string FormatLatitudeDms(double lat) {
    return FormatDms(lat >= 0 ? 'N' : 'S', lat);
}

std::string FormatLongitudeDms(double lon) {
    return FormatDms(lon >= 0 ? 'E' : 'W', lon);
}

Dms SplitDmsWithoutCarry(double angle) {
    const double a = std::fabs(angle);
    const int d = TruncateToInt(a);
    const int m = TruncateToInt((a - d) * 60);
    return {d, m, ((a - d) * 60 - m) * 60};
}

Dms SplitDms(double angle) {
    const double a = std::fabs(angle);
    int d = TruncateToInt(a);
    const double f = a - d;
    int m = TruncateToInt(f * 60);
    double s = (f - m / 60.0) * 3600;
    if (s >= 59.995) {
        s = 0;
        m = m + 1;
    }
    if (m > 59) {
        m = m - 60;
        d = d + 1;
    }
    return {d, m, s};
}

} // namespace kiv
