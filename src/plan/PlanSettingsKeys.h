#pragma once
// kiv.ini names of the plan's settings: section [Plan] holds the aircraft
// register, and each aircraft profile has a section named after the aircraft.

namespace kiv {

inline constexpr const char* kPlanSection = "Plan";

// The register in [Plan].
inline constexpr const char* kInitializedKey =
    "initialized"; // "1" once the built-in table is written
inline constexpr const char* kLastCraftKey = "lastCraft";
inline constexpr const char* kCraftNumberKey = "craftnumber";
inline constexpr const char* kCraftKeyPrefix = "craft"; // "craft1" ... "craft<craftnumber>"
inline constexpr const char* kDefaultCraft = "Cessna 182";

// A profile's section.
inline constexpr const char* kClimbSpeedKey = "climbspeed";
inline constexpr const char* kClimbFuelKey = "climbfuel";
inline constexpr const char* kClimbRateKey = "climbrate";
inline constexpr const char* kCruiseSpeedKey = "cruisespeed";
inline constexpr const char* kCruiseFuelKey = "cruisefuel";
inline constexpr const char* kCruiseAltitudeKey = "cruisealtitude";
inline constexpr const char* kDescentSpeedKey = "descentspeed";
inline constexpr const char* kDescentFuelKey = "descentfuel";
inline constexpr const char* kDescentRateKey = "descentrate";

} // namespace kiv
