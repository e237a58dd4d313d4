#pragma once
// The link's own texts, exactly as the user sees them.

namespace kiv {

inline constexpr const char* kCantFindFlightSim = "Can't find FlightSim. Is it running?";
inline constexpr const char* kMovedAircraftText = "Kiv moved the aircraft";
// Shown for 5 s (a negative time in the message offset).
inline constexpr int kMovedAircraftSeconds = -5;

} // namespace kiv
