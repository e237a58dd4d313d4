#pragma once
// kiv-fsim's aircraft: flies straight at its ground speed unless the
// autopilot master and a hold are on, then turns toward the autopilot heading
// (magnetic, so the magnetic correction is taken off) at the standard rate of
// 3°/s and climbs or descends toward the autopilot altitude at 1500 ft/min.
// AI traffic flies circles around the starting point and is refreshed once a
// second of model time, each refresh bumping the slots' change bytes. Nothing
// moves while paused. Plain data, used by one thread.

#include "link/SimValues.h"

#include <cstdint>
#include <vector>

namespace kiv::fsim {

struct FlightModelSettings {
    double latitude = 47.4490; // Seattle-Tacoma
    double longitude = -122.3093;
    double heading = 160;     // true
    double altitude = 3000;   // feet
    double groundSpeed = 120; // knots
    double magVar = 0;        // added to a true direction gives the magnetic one
    int trafficSlots = 4;     // 0..96
    bool paused = false;
};

struct Autopilot {
    bool master = false;
    bool headingHold = false;
    bool altitudeHold = false;
    double heading = 0;  // magnetic
    double altitude = 0; // feet
};

struct TrafficAircraft : TrafficSlot {
    uint8_t changeByte = 1; // never 0, so a fresh reader sees every slot as changed
};

class FlightModel {
public:
    explicit FlightModel(const FlightModelSettings& settings);

    // Runs the model on by `seconds` (nothing while paused).
    void Advance(double seconds);

    OwnAircraftValues own;
    Autopilot autopilot;
    const std::vector<TrafficAircraft>& traffic() const { return traffic_; }
    // Replaces the traffic by aircraft seen elsewhere (at most 96): a slot's
    // change byte moves on when what it holds differs from before, so a
    // reader sees only the slots that changed.
    void SetTraffic(const std::vector<TrafficSlot>& slots);
    double time() const { return time_; } // seconds of unpaused flight

private:
    void Step(double seconds);
    void PlaceTraffic();

    double originLatitude_ = 0;
    double originLongitude_ = 0;
    double time_ = 0;
    std::vector<TrafficAircraft> traffic_;
};

} // namespace kiv::fsim
