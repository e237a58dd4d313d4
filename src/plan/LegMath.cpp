#include "plan/LegMath.h"

#include "geo/GeoConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv {

LegPoint PointAlongLeg(double latA, double lonA, double latB, double lonB, double f) {
    // x = sin(theta) sin(lambda), y = cos(theta), z = sin(theta) cos(lambda),
    // theta the colatitude.
    const auto toVector = [](double lat, double lon, double v[3]) {
        const double theta = (90 - lat) * kDegToRad;
        const double lambda = lon * kDegToRad;
        v[0] = std::sin(theta) * std::sin(lambda);
        v[1] = std::cos(theta);
        v[2] = std::sin(theta) * std::cos(lambda);
    };
    double a[3], b[3], v[3];
    toVector(latA, lonA, a);
    toVector(latB, lonB, b);
    for (int i = 0; i < 3; ++i) v[i] = a[i] + f * (b[i] - a[i]);
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The chord between antipodes passes through the center, where no
    // direction is defined: stay at A. (The degree factor is not exactly
    // pi / 180, so exact antipodes leave a vector of about 1e-11.)
    if (!(length > 1e-9)) return {latA, lonA};
    const double cosTheta = std::clamp(v[1] / length, -1.0, 1.0);
    return {90 - std::acos(cosTheta) / kDegToRad, std::atan2(v[0], v[2]) / kDegToRad};
}

LegWind InterpolateWind(double speed1, double direction1, double speed2, double direction2,
                        double f) {
    const bool calm = speed1 == 0 && speed2 == 0;
    if (calm) speed1 = speed2 = 1;
    const double d1 = direction1 * kDegToRad;
    const double d2 = direction2 * kDegToRad;
    const double u = (1 - f) * speed1 * std::sin(d1) + f * speed2 * std::sin(d2);
    const double v = (1 - f) * speed1 * std::cos(d1) + f * speed2 * std::cos(d2);
    double direction = std::atan2(u, v) / kDegToRad;
    if (direction < 0) direction += 360;
    return {calm ? 0.0 : std::sqrt(u * u + v * v), direction};
}

std::optional<WindSolution> SolveWindTriangle(double trueAirspeed, double course, double windSpeed,
                                              double windDirection) {
    const double k = course * kDegToRad;
    const double wx = windSpeed * std::sin(windDirection * kDegToRad);
    const double wy = windSpeed * std::cos(windDirection * kDegToRad);
    const double t = std::sin(k) * wx + std::cos(k) * wy;
    const double u = 2 * t;
    const double w = u * u - 4 * (wx * wx + wy * wy - trueAirspeed * trueAirspeed);
    if (w < 0 || (u < 0 && w < u * u)) return std::nullopt;
    const double groundSpeed = (u + std::sqrt(w)) / 2;
    // Every time and every TOC or BOD divides by the ground speed.
    if (!(groundSpeed > 0)) return std::nullopt;
    double heading =
        std::atan2(std::sin(k) * groundSpeed - wx, std::cos(k) * groundSpeed - wy) / kDegToRad;
    if (heading < 0) heading += 360;
    // A tiny negative angle plus 360 can round to 360 itself.
    if (heading >= 360) heading -= 360;
    return WindSolution{heading, groundSpeed};
}

} // namespace kiv
