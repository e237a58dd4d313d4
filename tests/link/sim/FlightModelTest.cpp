/*
 * Flies the simulated aircraft for known times and compares its state with dead reckoning worked
 * out by hand. At() builds the starting settings, Advance() supplies the simulated seconds, and
 * the tests read or set the public own and autopilot members directly between steps. Nothing here
 * waits on real time. Traffic is read through traffic(), whose slots refresh on a one-second beat
 * rather than on each step.
 */
#include "link/sim/FlightModel.h"

#include "geo/Geodesy.h"

#include <gtest/gtest.h>
#include <set>

namespace kiv::fsim {
namespace {

// Altitude stays at the settings' default, which the tests below expect to be 3000 feet. Three
// traffic slots match the count and the three radii checked in the circling test.
FlightModelSettings At(double latitude, double longitude, double heading, double knots) {
    FlightModelSettings settings;
    settings.latitude = latitude;
    settings.longitude = longitude;
    settings.heading = heading;
    settings.groundSpeed = knots;
    settings.trafficSlots = 3;
    return settings;
}

TEST(FlightModel, FliesStraightAtItsGroundSpeed) {
    FlightModel east(At(0, 10, 90, 120));
    east.Advance(60); // 2 nm
    EXPECT_NEAR(east.own.longitude, 10 + 2.0 / 60, 1e-6);
    EXPECT_NEAR(east.own.latitude, 0, 1e-9);
    FlightModel north(At(10, 10, 0, 120));
    // Two half steps must add up to one whole: 30 s at 120 knots is 1 nm each time, so 2 minutes
    // of latitude in all.
    north.Advance(30);
    north.Advance(30);
    EXPECT_NEAR(north.own.latitude, 10 + 2.0 / 60, 1e-6);
    EXPECT_NEAR(north.own.longitude, 10, 1e-9);
    EXPECT_EQ(north.own.altitude, 3000) << "no autopilot: the altitude holds by itself";
}

TEST(FlightModel, CrossesTheAntimeridian) {
    FlightModel model(At(0, 179.99, 90, 600));
    // 179.99 + 0.1667 is 180.1567, which has to come back as -179.8433.
    model.Advance(60); // 10 nm = 0.1667 degrees
    EXPECT_NEAR(model.own.longitude, 179.99 + 10.0 / 60 - 360, 1e-6);
}

TEST(FlightModel, HeadingHoldTurnsAtThreeDegreesASecondTowardTheTrueHeading) {
    FlightModelSettings settings = At(0, 0, 350, 100);
    settings.magVar = 10; // magnetic = true + 10
    FlightModel model(settings);
    model.autopilot = {true, true, false, 30, 0}; // 30 magnetic = 20 true, a right turn of 30
    // Five seconds at 3 degrees turn 15, so 350 becomes 365, which wraps to 5.
    model.Advance(5);
    EXPECT_NEAR(model.own.heading, 5, 1e-6) << "turned through north";
    // Twenty seconds would allow 60 degrees but only 15 remain, so the turn has to be cut off at
    // the target instead of overshooting.
    model.Advance(20);
    EXPECT_NEAR(model.own.heading, 20, 1e-6) << "and stopped on the target";

    struct Case {
        bool master, hold;
    };
    // The hold needs both switches: with either one off, ten seconds leave the heading exactly
    // where it was.
    for (auto [master, hold] : {Case{false, true}, Case{true, false}}) {
        FlightModel idle(settings);
        idle.autopilot = {master, hold, false, 30, 0};
        idle.Advance(10);
        EXPECT_EQ(idle.own.heading, 350) << master << hold;
    }
}

TEST(FlightModel, AltitudeHoldClimbsAndDescendsAt1500FeetAMinute) {
    FlightModel model(At(0, 0, 0, 100));
    model.autopilot = {true, false, true, 0, 5000};
    model.Advance(60);
    EXPECT_NEAR(model.own.altitude, 4500, 1e-6);
    // The first minute used the full 1500 feet from 3000; this one has only 500 left to climb and
    // must level off.
    model.Advance(60);
    EXPECT_NEAR(model.own.altitude, 5000, 1e-6);
    model.autopilot.altitude = 4000;
    // A target below the aircraft reverses the motion at the same rate: 20 s at 25 feet a second
    // is 500 feet down.
    model.Advance(20);
    EXPECT_NEAR(model.own.altitude, 4500, 1e-6);
    EXPECT_EQ(model.own.heading, 0) << "no heading hold";
}

TEST(FlightModel, NothingMovesWhilePaused) {
    FlightModelSettings settings = At(20, 30, 45, 300);
    settings.paused = true;
    FlightModel model(settings);
    // Both holds are on with targets far from the current state, so a pause that stopped only part
    // of the model would show.
    model.autopilot = {true, true, true, 200, 9000};
    // A copy, so that there is a fixed reading to compare with after the step.
    const std::vector<TrafficAircraft> traffic = model.traffic();
    model.Advance(100);
    EXPECT_EQ(model.own.latitude, 20);
    EXPECT_EQ(model.own.longitude, 30);
    EXPECT_EQ(model.own.heading, 45);
    EXPECT_EQ(model.own.altitude, 3000);
    EXPECT_EQ(model.time(), 0);
    for (size_t i = 0; i < traffic.size(); ++i) {
        EXPECT_EQ(model.traffic()[i].latitude, traffic[i].latitude);
        EXPECT_EQ(model.traffic()[i].changeByte, traffic[i].changeByte);
    }
}

TEST(FlightModel, TrafficCirclesTheStartAndRefreshesOnceASecond) {
    FlightModel model(At(47.5, -122.3, 0, 0));
    ASSERT_EQ(model.traffic().size(), 3u);
    std::set<std::string> callsigns;
    for (const TrafficAircraft& aircraft : model.traffic()) {
        EXPECT_EQ(aircraft.changeByte, 1);
        callsigns.insert(aircraft.callsign);
        EXPECT_LE(aircraft.callsign.size(), 18u);
    }
    EXPECT_EQ(callsigns.size(), 3u);

    const std::vector<TrafficAircraft> start = model.traffic();
    model.Advance(0.4);
    EXPECT_EQ(model.traffic()[1].latitude, start[1].latitude) << "not a whole second yet";
    EXPECT_EQ(model.traffic()[1].changeByte, 1);
    // 0.4 + 0.7 is 1.1 s: the fractions accumulate across steps, and crossing the first whole
    // second moves the aircraft and raises its change byte by one.
    model.Advance(0.7);
    EXPECT_NE(model.traffic()[1].latitude, start[1].latitude);
    EXPECT_EQ(model.traffic()[1].changeByte, 2);

    // Long enough for a byte that gains one a second to run past 255 twice, and for the circles to
    // show any drift.
    for (int i = 0; i < 600; ++i) model.Advance(1);
    for (size_t i = 0; i < 3; ++i) {
        const TrafficAircraft& aircraft = model.traffic()[i];
        EXPECT_NE(aircraft.changeByte, 0) << "a change byte never returns to its first reading";
        const DistanceAndCourse from =
            GreatCircleDistanceAndCourse(47.5, -122.3, aircraft.latitude, aircraft.longitude);
        // Slot 0 circles at 3 nm, slot 1 at 5 and slot 2 at 7.
        EXPECT_NEAR(from.metres / 1852, 3.0 + 2.0 * static_cast<double>(i), 0.05) << i;
        // A heading 90 degrees right of the bearing from the centre is the tangent of a clockwise
        // circle.
        EXPECT_NEAR(HeadingDifference(aircraft.heading, from.course + 90), 0, 1.0) << i;
    }
}

TEST(FlightModel, SlotsAreLimitedTo96) {
    FlightModelSettings settings;
    settings.trafficSlots = 200;
    EXPECT_EQ(FlightModel(settings).traffic().size(), 96u);
    settings.trafficSlots = -3;
    EXPECT_TRUE(FlightModel(settings).traffic().empty());
}

} // namespace
} // namespace kiv::fsim
