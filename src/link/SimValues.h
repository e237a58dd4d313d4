#pragma once
// The simulator's values in the link's units, as CFlightSimLink decodes them
// and as kiv-fsim's flight model keeps them.

#include <cstdint>
#include <string>

namespace kiv {

// The own aircraft.
struct OwnAircraftValues {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;    // feet
    double heading = 0;     // true
    double magVar = 0;      // added to a true direction gives the magnetic one
    double groundSpeed = 0; // knots
    bool paused = false;
};

// One AI traffic slot.
struct TrafficSlot {
    int32_t id = 0;
    double latitude = 0;
    double longitude = 0;
    double altitude = 0; // feet
    double heading = 0;  // true
    double knots = 0;
    std::string callsign; // the first 18 bytes of the ATC identifier
};

} // namespace kiv
