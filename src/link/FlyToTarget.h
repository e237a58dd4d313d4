#pragma once
// Where Fly-To steers for a line of the flight plan: the line's position,
// or for an airway segment the end nearer the aircraft; and the altitude,
// raised by 2000 ft over an airport or runway at either end of the plan so
// that the autopilot does not fly the aircraft into the ground.

#include "link/FlyToCycle.h"

#include <optional>

namespace kiv {

struct FlyToLine {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0; // the planned altitude, feet
    bool airportOrRunway = false;
    struct Segment {
        double lat1, lon1, lat2, lon2;
    };
    std::optional<Segment> segment; // the line is an airway segment
};

inline constexpr double kFlyToEndAltitudeMargin = 2000;

// The order for plan line `line` (>= 1) of a plan of `lines` lines, seen
// from the aircraft at (ownLatitude, ownLongitude).
FlyToOrder OrderForPlanLine(int line, int lines, const FlyToLine& plan, double ownLatitude,
                            double ownLongitude);

} // namespace kiv
