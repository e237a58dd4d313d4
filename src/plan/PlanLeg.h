#pragma once
// One row of the leg table: a waypoint of the route, or a computed top of
// climb or beginning of descent, with the leg that ends there.

#include <cstdint>
#include <string>

namespace kiv {

// A row's kind is its navaid record index (>= 0), or one of these.
inline constexpr int32_t kTopOfClimbRow = -1;
inline constexpr int32_t kBeginDescentRow = -2;
inline constexpr int32_t kTopOfClimbBeginDescentRow = -3; // the two merged
// procedureAirport of a row that belongs to no recognised DP or STAR.
inline constexpr int32_t kNoProcedureAirport = -100;

struct PlanLeg {
    int32_t kind = kTopOfClimbRow;
    double latitude = 0; // degrees, north positive
    double longitude = 0;
    double windSpeed = 0;     // knots, at this row
    double windDirection = 0; // degrees magnetic the wind blows towards, 0..360
    double course = 0;        // magnetic course of the leg ending here
    double legDistance = 0;   // nautical miles
    double totalDistance = 0;
    double legTime = 0; // minutes
    double totalTime = 0;
    double legFuel = 0; // fuel units
    double totalFuel = 0;
    double altitude = 0;    // feet at this row
    double heading = 0;     // magnetic heading to fly on the leg ending here, 0..360
    double groundSpeed = 0; // knots on that leg
    int32_t procedureAirport = kNoProcedureAirport;
    // The airway the leg that ends here follows; empty for a direct leg. A
    // TOC or BOD row lies on the leg it splits, and so on its airway.
    std::string airway;
};

// TOC, BOD and TOC/BOD rows have no navaid record.
inline bool IsPseudoRow(const PlanLeg& leg) {
    return leg.kind < 0;
}

} // namespace kiv
