/*
 * Turns one aircraft entry into the lines and label texts the map draws, in whole pixels with y
 * growing downward. The direction of the speed vector decides on which side PlaceLabels puts the
 * labels, so it needs a picture that MakeAircraftPicture has filled in.
 */
#include "link/AircraftPicture.h"

#include "geo/GeoConstants.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace kiv {

namespace {

// Infinities, NaN and sizes above a million give 0, which keeps the cast defined and the pixel
// sums small.
int Trunc(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e6) return 0;
    return static_cast<int>(value);
}

double Into360(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -10 stays -10 and needs the added turn to become 350.
    if (degrees < 0) degrees += 360.0;
    return degrees;
}

// `value` as "%.0f" writes it (the same correctly rounded digits), without
// the cost of printf, which the overlay would pay for every aircraft at
// every update.
void AppendWhole(std::string& text, double value) {
    char digits[400]; // the longest double in whole digits, and its sign
    char* end = digits;
    // Below this bound the value fits a long long easily. NaN fails the test and takes the other
    // branch. In the default rounding mode 2.5 gives "2" and 3.5 gives "4".
    if (std::fabs(value) < 1e15) {
        // The nearest whole number, halves to even as printf rounds them;
        // printed as an integer, much faster than as a double.
        const double whole = std::nearbyint(value);
        // An integer zero has no sign, so -0.4 needs its minus written here.
        if (whole == 0 && std::signbit(value)) *end++ = '-'; // "-0"
        end = std::to_chars(end, digits + sizeof digits, static_cast<long long>(whole)).ptr;
    } else {
        end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 0).ptr;
    }
    text.append(digits, end);
}

std::string TwoWholes(double a, std::string_view between, double b, std::string_view after) {
    std::string text;
    text.reserve(32);
    AppendWhole(text, a);
    text += between;
    AppendWhole(text, b);
    text += after;
    return text;
}

} // namespace

AircraftPicture MakeAircraftPicture(const AircraftEntry& entry, const PictureFrame& frame,
                                    bool followed) {
    const AircraftState& state = entry.state;
    AircraftPicture picture;
    picture.followed = followed;
    picture.x = frame.x;
    picture.y = frame.y;
    const double radians = state.heading * kDegToRad;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const int x = frame.x;
    const int y = frame.y;

    const double length = state.groundSpeed / 5 + 0.01;
    int dx = Trunc(length * s);
    const int dy = Trunc(-length * c);
    if (frame.flatWorld) {
        // Widens the east-west part only: at middle latitude 60 the cosine is 0.5 and a dx of 20
        // becomes 40. Near a pole the cosine nears 0, and the check avoids dividing by it.
        const double stretch = std::cos(frame.middleLatitude * kDegToRad);
        if (std::fabs(stretch) > 1e-9) dx = Trunc(dx / stretch);
    }
    picture.speedVector = {x, y, x + dx, y + dy};
    picture.vectorUp = dy < 0;

    // Three strokes turned by the heading: the body from 7 pixels ahead to 12 behind, the wings 15
    // to each side, and the tail 10 behind, 3 to each side.
    picture.symbol = {{{x + Trunc(7 * s), y - Trunc(7 * c), x - Trunc(12 * s), y + Trunc(12 * c)},
                       {x - Trunc(15 * c), y - Trunc(15 * s), x + Trunc(15 * c), y + Trunc(15 * s)},
                       {x - Trunc(10 * s) - Trunc(3 * c), y + Trunc(10 * c) - Trunc(3 * s),
                        x - Trunc(10 * s) + Trunc(3 * c), y + Trunc(10 * c) + Trunc(3 * s)}}};

    // "%.0f deg (%.0f mag)" and "%.0f ft, %.0f kts".
    picture.headingLabel = TwoWholes(
        state.heading, " deg (", std::floor(Into360(state.heading + state.magVar + 0.5)), " mag)");
    picture.altitudeLabel = TwoWholes(state.altitude, " ft, ", state.groundSpeed, " kts");
    if (!state.callsign.empty())
        picture.nameLabel = state.callsign;
    else if (entry.source != OwnAircraftSource())
        picture.nameLabel = DottedAddress(entry.source);
    return picture;
}

LabelTops PlaceLabels(const AircraftPicture& picture, int h, int hn) {
    // The labels go on the side away from the vector: below the aircraft when it points up, above
    // otherwise. With h 12 and hn 10 the tops are y+18, y+30 and y+40, or y-39, y-27 and y-47.
    const int o = picture.vectorUp ? 30 : -15 - h;
    const int y = picture.y;
    return {y + o - h, y + o, picture.vectorUp ? y + o + hn : y + o - 2 * hn};
}

std::string FlyToLabel(double distanceNm, double groundSpeed) {
    double hours = 0;
    double minutes = 0;
    // Without a positive speed or a finite distance the time stays 0:00.0. Otherwise 150 nm at 100
    // kts is 1.5 hours, shown as 1:30.0.
    if (groundSpeed > 0 && std::isfinite(distanceNm)) {
        const double total = distanceNm / groundSpeed;
        hours = std::floor(total);
        minutes = (total - hours) * 60;
    }
    char text[96];
    std::snprintf(text, sizeof text, "FlyTo: %.1f nm,  ETA: %0.lf:%04.1lf", distanceNm, hours,
                  minutes);
    return text;
}

} // namespace kiv
