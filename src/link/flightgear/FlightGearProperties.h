#pragma once
// The properties of FlightGear's tree that stand for the simulator values
// of the link, and the values its autopilot locks take.

namespace kiv::flightgear {

inline constexpr const char* kLatitude = "/position/latitude-deg";
inline constexpr const char* kLongitude = "/position/longitude-deg";
inline constexpr const char* kAltitude = "/position/altitude-ft";
inline constexpr const char* kHeading = "/orientation/heading-deg"; // true
inline constexpr const char* kGroundSpeed = "/velocities/groundspeed-kt";
// East positive; the link's magnetic correction is its negative.
inline constexpr const char* kMagneticVariation = "/environment/magnetic-variation-deg";
inline constexpr const char* kFreeze = "/sim/freeze/master";
inline constexpr const char* kFreezeClock = "/sim/freeze/clock";

inline constexpr const char* kHeadingLock = "/autopilot/locks/heading";
inline constexpr const char* kTrueHeading = "/autopilot/settings/true-heading-deg";
inline constexpr const char* kHeadingBug = "/autopilot/settings/heading-bug-deg"; // magnetic
inline constexpr const char* kAltitudeLock = "/autopilot/locks/altitude";
inline constexpr const char* kTargetAltitude = "/autopilot/settings/target-altitude-ft";
inline constexpr const char* kMagneticHeadingHold = "dg-heading-hold";
inline constexpr const char* kTrueHeadingHold = "true-heading-hold";
inline constexpr const char* kAltitudeHold = "altitude-hold";

// The route manager: its command property ("@CLEAR", "@INSERTn:spec",
// "@DELETEn", "@ACTIVATE", or a waypoint spec to append), its ends, and the
// route it holds, route/wp[n] with these children.
inline constexpr const char* kRouteInput = "/autopilot/route-manager/input";
inline constexpr const char* kRouteDeparture = "/autopilot/route-manager/departure/airport";
inline constexpr const char* kRouteDepartureRunway = "/autopilot/route-manager/departure/runway";
inline constexpr const char* kRouteDestination = "/autopilot/route-manager/destination/airport";
inline constexpr const char* kRouteDestinationRunway =
    "/autopilot/route-manager/destination/runway";
inline constexpr const char* kRouteCount = "/autopilot/route-manager/route/num";
inline constexpr const char* kRouteWaypoints = "/autopilot/route-manager/route/wp";
inline constexpr const char* kRouteActive = "/autopilot/route-manager/active";

// Shown on the simulator's screen for a while.
inline constexpr const char* kMessage = "/sim/messages/copilot";

// The AI aircraft and the multiplayer aircraft, each node kind[n] with these children.
inline constexpr const char* kAiAircraft = "/ai/models/aircraft";
inline constexpr const char* kMultiplayer = "/ai/models/multiplayer";
inline constexpr const char* kTrafficValid = "valid";
inline constexpr const char* kTrafficFields[] = {"id",
                                                 "callsign",
                                                 "position/latitude-deg",
                                                 "position/longitude-deg",
                                                 "position/altitude-ft",
                                                 "orientation/true-heading-deg",
                                                 "velocities/true-airspeed-kt"};

} // namespace kiv::flightgear
