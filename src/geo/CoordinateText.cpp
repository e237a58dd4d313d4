/*
 * Splits angles into degrees, minutes and seconds and prints them. TruncatedDms, behind the
 * latitude and longitude texts, does not carry; SplitDms, behind the whole-second text, does. Both
 * drop the sign, so the formatters choose the hemisphere letter from the original value, with zero
 * counted as N or E.
 */
#include "geo/CoordinateText.h"

#include "geo/Truncate.h"

#include <cmath>
#include <cstdio>

namespace kiv {

namespace {

std::string FormatDms(char letter, double value) {
    const Dms dms = TruncatedDms(value);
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

Dms SplitDms(double angle) {
    const double a = std::fabs(angle);
    int d = TruncateToInt(a);
    const double f = a - d;
    int m = TruncateToInt(f * 60);
    double s = (f - m / 60.0) * 3600;
    // 9.999999 degrees arrives as 9, 59 and 59.9964; the seconds become 0, the minutes 60, and the
    // next step makes it 10, 0, 0.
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

Dms TruncatedDms(double angle) {
    const double a = std::fabs(angle);
    const int d = TruncateToInt(a);
    const int m = TruncateToInt((a - d) * 60);
    return {d, m, ((a - d) * 60 - m) * 60};
}

std::string FormatPositionWholeSeconds(double lat, double lon) {
    const auto part = [](double angle, char letter) {
        Dms dms = SplitDms(angle);
        // "%2.0f" shows 59.5 and more as 60.
        if (dms.seconds >= 59.5) {
            // 10.4999 degrees, split as 10, 29 and 59.64, becomes 10, 30, 0.
            dms.seconds = 0;
            if (++dms.minutes > 59) {
                dms.minutes -= 60;
                ++dms.degrees;
            }
        }
        char text[48];
        std::snprintf(text, sizeof text, "%d %d'%2.0f\"%c", dms.degrees, dms.minutes, dms.seconds,
                      letter);
        return std::string(text);
    };
    return part(lat, lat >= 0 ? 'N' : 'S') + ", " + part(lon, lon >= 0 ? 'E' : 'W');
}

} // namespace kiv
