#pragma once
// The 27 aircraft written to kiv.ini on the first start, in their order.

#include <span>

namespace kiv {

struct BuiltInAircraft {
    const char* name;
    int climbSpeed; // knots
    int climbFuel;  // per hour
    int climbRate;  // feet per minute
    int cruiseSpeed;
    int cruiseFuel;
    int cruiseAltitude; // feet
    int descentSpeed;
    int descentFuel;
    int descentRate;
};

std::span<const BuiltInAircraft> BuiltInAircraftTable();

} // namespace kiv
