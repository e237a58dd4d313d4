#pragma once
// The geometry and the wind arithmetic of one leg. Directions are degrees;
// wind directions are the direction the wind blows towards.

#include <optional>

namespace kiv {

struct LegPoint {
    double lat, lon;
};

// The point at fraction `f` of the chord from A to B, brought back onto the
// sphere. Fractions map to the arc only approximately.
LegPoint PointAlongLeg(double latA, double lonA, double latB, double lonB, double f);

struct LegWind {
    double speed;     // knots
    double direction; // degrees, 0..360
};

// The wind at fraction `f` between two winds, mixed as vectors. Between two
// calms the direction is still mixed (from unit vectors), the speed is 0.
LegWind InterpolateWind(double speed1, double direction1, double speed2, double direction2,
                        double f);

struct WindSolution {
    double heading;     // 0 <= heading < 360
    double groundSpeed; // knots, > 0
};

// The heading to fly and the ground speed made good for a true airspeed on a
// course. Nothing when the wind defeats the aircraft, and also when the
// ground speed would come out as 0 (a head wind as strong as the aircraft, or
// no airspeed at all): such a leg can never be flown.
std::optional<WindSolution> SolveWindTriangle(double trueAirspeed, double course, double windSpeed,
                                              double windDirection);

} // namespace kiv
