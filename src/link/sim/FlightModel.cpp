/*
 * Moves one own aircraft in short steps of model time and keeps AI traffic circling the point
 * where it started. Advance cuts the elapsed seconds into steps, Step turns, climbs and shifts the
 * aircraft, and a crossed whole second makes PlaceTraffic work out the circles anew. All of it
 * hangs on time_, which stands still while the aircraft is paused. SetTraffic fills the slots from
 * a given list instead, and the change bytes tell a reader which slots to look at again.
 */
#include "link/sim/FlightModel.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kiv::fsim {

namespace {

bool SameSlot(const TrafficSlot& a, const TrafficSlot& b) {
    return a.id == b.id && a.latitude == b.latitude && a.longitude == b.longitude &&
           a.altitude == b.altitude && a.heading == b.heading && a.knots == b.knots &&
           a.callsign == b.callsign;
}

// Wraps from 255 to 1, so 0 never comes up again after a long run.
uint8_t NextChangeByte(uint8_t value) {
    return static_cast<uint8_t>(value == 255 ? 1 : value + 1);
}

constexpr double kTurnRate = 3;            // degrees per second
constexpr double kClimbRate = 1500.0 / 60; // feet per second
constexpr double kStep = 0.1;              // seconds per integration step
constexpr double kLongestAdvance = 86400;  // a day; beyond that the model just waits
constexpr double kPolarLimit = 89.9;       // the flat-earth step needs cos(latitude) > 0

// fmod keeps the sign of its argument: -30 stays -30 and needs the 360 added to become 330.
double Circle(double degrees) {
    double folded = std::fmod(degrees, 360.0);
    if (folded < 0) folded += 360.0;
    return folded;
}

// The date line gets one spelling: 190 becomes -170, while 180 and -180 both come out as 180.
double Longitude(double degrees) {
    const double folded = Circle(degrees + 180.0) - 180.0;
    return folded == -180.0 ? 180.0 : folded;
}

// Signed turn from `from` to `to`, -180..180.
double TurnTo(double from, double to) {
    // From 350 to 10 the difference folds to 20, a right turn; from 10 to 350 it folds to 340 and
    // becomes -20. Exactly 180 stays positive, so a full reversal goes right.
    double d = Circle(to - from);
    return d > 180 ? d - 360 : d;
}

// Slot i: a circle of 3 + 2i nm around the origin at 90 + 15 (i mod 6) knots,
// 1500 + 500i ft, starting at bearing i × 137.5° (spread evenly), clockwise.
struct Orbit {
    double radiusNm;
    double knots;
    double altitude;
    double startBearing;
};

// Slot 7, for example, gets 17 nm, 105 knots, 5000 ft and 962.5° folded to 242.5°.
Orbit OrbitOf(int slot) {
    return {3.0 + 2.0 * slot, 90.0 + 15.0 * (slot % 6), 1500.0 + 500.0 * slot,
            Circle(137.5 * slot)};
}

} // namespace

FlightModel::FlightModel(const FlightModelSettings& settings) {
    own.latitude = std::clamp(settings.latitude, -kPolarLimit, kPolarLimit);
    own.longitude = Longitude(settings.longitude);
    own.altitude = settings.altitude;
    own.heading = Circle(settings.heading);
    own.magVar = settings.magVar;
    own.groundSpeed = std::max(0.0, settings.groundSpeed);
    own.paused = settings.paused;
    // Taken after the clamping above and kept for good, so the traffic does not follow the
    // aircraft as it flies away.
    originLatitude_ = own.latitude;
    originLongitude_ = own.longitude;
    const int slots = std::clamp(settings.trafficSlots, 0, 96);
    traffic_.resize(static_cast<size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        TrafficAircraft& aircraft = traffic_[static_cast<size_t>(i)];
        aircraft.id = 1001 + i;
        char callsign[16];
        std::snprintf(callsign, sizeof callsign, "KIV%d", 101 + i);
        aircraft.callsign = callsign;
    }
    // Gives the slots a position at time 0, before the first Advance.
    PlaceTraffic();
}

void FlightModel::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (own.paused || !(seconds > 0)) return;
    seconds = std::min(seconds, kLongestAdvance);
    // The traffic is refreshed at most once per call: going from 0.95 to 1.05 s does it, 1.1 to
    // 1.9 s does not, and a jump of 5 s still moves each change byte on by one.
    const double before = std::floor(time_);
    while (seconds > 0) {
        const double step = std::min(seconds, kStep);
        Step(step);
        seconds -= step;
    }
    if (std::floor(time_) > before) {
        PlaceTraffic();
        for (TrafficAircraft& aircraft : traffic_)
            aircraft.changeByte = NextChangeByte(aircraft.changeByte);
    }
}

void FlightModel::Step(double seconds) {
    time_ += seconds;
    if (autopilot.master && autopilot.headingHold) {
        // With the autopilot at 100 magnetic and a magVar of 16 the target is 84 true. From 80 the
        // turn is 4°, of which a 0.1 s step allows 0.3°. The clamp lets the last step land on the
        // target without overshooting.
        const double turn = TurnTo(own.heading, autopilot.heading - own.magVar);
        own.heading =
            Circle(own.heading + std::clamp(turn, -kTurnRate * seconds, kTurnRate * seconds));
    }
    if (autopilot.master && autopilot.altitudeHold) {
        const double climb = autopilot.altitude - own.altitude;
        own.altitude += std::clamp(climb, -kClimbRate * seconds, kClimbRate * seconds);
    }
    double latitude = own.latitude;
    double longitude = own.longitude;
    // Knots times seconds over 3600 gives nautical miles, flown along the heading just turned to.
    OffsetPosition(own.groundSpeed * seconds / 3600, own.heading, latitude, longitude);
    own.latitude = std::clamp(latitude, -kPolarLimit, kPolarLimit);
    own.longitude = Longitude(longitude);
}

void FlightModel::SetTraffic(const std::vector<TrafficSlot>& slots) {
    const size_t count = std::min<size_t>(slots.size(), 96);
    traffic_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        TrafficAircraft& aircraft = traffic_[i];
        // Slots are matched by index, not by id, so an aircraft that moves to another slot counts
        // as a change there.
        if (SameSlot(aircraft, slots[i])) continue;
        // Assigns the base part alone, which leaves the slot's change byte in place to be moved
        // on.
        static_cast<TrafficSlot&>(aircraft) = slots[i];
        aircraft.changeByte = NextChangeByte(aircraft.changeByte);
    }
}

// Positions at the last whole second, so a slot reads the same between refreshes.
void FlightModel::PlaceTraffic() {
    const double t = std::floor(time_);
    for (size_t i = 0; i < traffic_.size(); ++i) {
        const Orbit orbit = OrbitOf(static_cast<int>(i));
        // Distance flown over radius is an angle in radians, then turned into degrees. Slot 0
        // flies 1.5 nm in 60 s at 90 knots; on its 3 nm radius that is 0.5 rad, about 28.6°.
        const double swept = orbit.knots * t / 3600 / orbit.radiusNm / kDegToRad;
        const double bearing = Circle(orbit.startBearing + swept);
        TrafficAircraft& aircraft = traffic_[i];
        // Each position is reckoned from the origin, not from the previous one, so errors do not
        // add up.
        aircraft.latitude = originLatitude_;
        aircraft.longitude = originLongitude_;
        OffsetPosition(orbit.radiusNm, bearing, aircraft.latitude, aircraft.longitude);
        aircraft.longitude = Longitude(aircraft.longitude);
        // The tangent of a clockwise circle: due north of the origin the aircraft flies east.
        aircraft.heading = Circle(bearing + 90);
        aircraft.altitude = orbit.altitude;
        aircraft.knots = orbit.knots;
    }
}

} // namespace kiv::fsim
