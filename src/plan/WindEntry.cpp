/*
 * Turns a waypoint's wind, in whole degrees true and blowing from, into the magnetic
 * blowing-towards direction a plan row keeps, and back again.
 */
#include "plan/WindEntry.h"

#include <cmath>

namespace kiv {

namespace {

constexpr double kMaxStoredWindSpeed = 400;

} // namespace

double WindTowardsMagnetic(const WindEntry& wind, double magVar) {
    double towards = wind.direction + 180.0 + magVar;
    if (towards > 360) towards -= 360;
    if (towards < 0) towards += 360;
    return towards;
}

std::optional<WindEntry> WindFromTowardsMagnetic(double speed, double towards, double magVar) {
    if (!std::isfinite(speed) || !std::isfinite(towards) || !std::isfinite(magVar) || speed < 0 ||
        speed > kMaxStoredWindSpeed || towards < 0 || towards > 360)
        return std::nullopt;
    // Towards 90 with variation 10 gives -100, which fmod leaves negative, hence 260.
    double from = std::fmod(towards - 180.0 - magVar, 360.0);
    if (from < 0) from += 360;
    int direction = static_cast<int>(std::lround(from));
    // 359.6 rounds up to 360, which is stored as 0.
    if (direction == 360) direction = 0;
    return WindEntry{static_cast<int32_t>(std::lround(speed)), direction};
}

} // namespace kiv
