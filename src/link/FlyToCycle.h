#pragma once
// One cycle of Fly-To against a connected simulator: read where the
// aircraft is, steer the heading-hold autopilot toward the target and, when
// flying to a plan line, the altitude hold to its altitude. The switches and
// values are sent again every cycle, so a pilot who turns the autopilot off
// gets it back on the next one.

#include "link/FlightSimLink.h"
#include "link/LinkSettings.h"

namespace kiv {

// What one cycle steers to.
struct FlyToOrder {
    int line = -1; // -1 the map center, k >= 1 plan line k
    double targetLatitude = 0;
    double targetLongitude = 0;
    double altitude = -1; // feet; -1 toward the map center
};

// The magnetic heading for a true course: the correction added, brought into 0..360.
double FlyToHeading(double trueCourse, double magneticCorrection);

// Reads the position and steers; false when the simulator did not answer
// (that cycle writes nothing). The link must be connected.
bool SteerToward(CFlightSimLink& link, const FlyToOrder& order, const LinkSettings& settings);

} // namespace kiv
