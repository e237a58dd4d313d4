#pragma once
// The performance of the aircraft a plan is computed for. The defaults are
// those the plan window starts with when kiv.ini says nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiv {

// The longest aircraft name kept (the name field holds 50 bytes).
inline constexpr size_t kAircraftNameLength = 49;

struct AircraftProfile {
    std::string name = "Cessna 182";
    int32_t cruiseAltitude = 9000; // feet
    int32_t climbSpeed = 76;       // knots, true airspeed
    int32_t cruiseSpeed = 140;
    int32_t descentSpeed = 140;
    int32_t climbRate = 900; // feet per minute
    int32_t descentRate = 1000;
    double climbFuel = 14.1; // fuel units per hour, whatever unit the user enters
    double cruiseFuel = 14.1;
    double descentFuel = 14.1;

    bool operator==(const AircraftProfile&) const = default;
};

inline std::string CutAircraftName(std::string_view name) {
    return std::string(name.substr(0, kAircraftNameLength));
}

} // namespace kiv
