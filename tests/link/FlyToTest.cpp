/*
 * Checks fly-to steering from the bottom up: the course and target arithmetic first, then a single
 * steering cycle, then the thread that repeats it. Steering goes through a link to a test engine,
 * and the outcome is judged by the autopilot values left in that engine's model. The single-cycle
 * tests call the steering function directly and read the model without a lock. The thread tests
 * share the engine with a running pilot, so they take its mutex and wait with a limit for a result
 * to appear.
 */
#include "EngineTransport.h"
#include "LinkFixtures.h"
#include "geo/Geodesy.h"
#include "link/FlyToPilot.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Engine;
using test::TransportTo;
using test::WaitUntil;

fsim::FlightModelSettings Model() {
    fsim::FlightModelSettings settings;
    settings.latitude = 47.45;
    settings.longitude = -122.31;
    settings.heading = 0;
    settings.altitude = 3000;
    settings.magVar = 15.5; // added to a true course gives the magnetic one
    return settings;
}

// A sum outside the circle is brought back by one turn: 350 + 15 = 365 becomes 5, and 10 - 20 =
// -10 becomes 350.
TEST(FlyToHeading, CorrectedAndBroughtIntoTheCircle) {
    struct Case {
        double course, correction, heading;
    };
    for (const auto& [course, correction, heading] :
         {Case{350, 15, 5}, Case{10, -20, 350}, Case{0, 0, 0}, Case{180, 15.5, 195.5},
          Case{345, 15, 360}}) // exactly 360 stays
        EXPECT_DOUBLE_EQ(FlyToHeading(course, correction), heading) << course << correction;
}

TEST(OrderForPlanLine, SegmentEndsAndTheAltitudeMarginAtThePlanEnds) {
    FlyToLine airport{47.0, -122.0, 5000, true, std::nullopt};
    // An airport: raised at the first and the last line only.
    EXPECT_DOUBLE_EQ(OrderForPlanLine(1, 4, airport, 0, 0).altitude, 7000);
    EXPECT_DOUBLE_EQ(OrderForPlanLine(4, 4, airport, 0, 0).altitude, 7000);
    EXPECT_DOUBLE_EQ(OrderForPlanLine(2, 4, airport, 0, 0).altitude, 5000);
    FlyToLine vor = airport;
    // Without the airport flag even the first line keeps its altitude: the margin needs both an
    // airport and an end of the plan.
    vor.airportOrRunway = false;
    EXPECT_DOUBLE_EQ(OrderForPlanLine(1, 4, vor, 0, 0).altitude, 5000);
    const FlyToOrder toVor = OrderForPlanLine(2, 4, vor, 0, 0);
    EXPECT_EQ(toVor.line, 2);
    EXPECT_DOUBLE_EQ(toVor.targetLatitude, 47.0);
    EXPECT_DOUBLE_EQ(toVor.targetLongitude, -122.0);

    // An airway segment: the nearer end; at equal distances the second one.
    FlyToLine segment = vor;
    segment.segment = FlyToLine::Segment{10, 0, 20, 0};
    // The last two arguments are the aircraft's position. From latitude 11 the ends at 10 and 20
    // are 1 and 9 degrees away, so 10 is chosen; from 19 it is the other way round.
    EXPECT_DOUBLE_EQ(OrderForPlanLine(2, 4, segment, 11, 0).targetLatitude, 10);
    EXPECT_DOUBLE_EQ(OrderForPlanLine(2, 4, segment, 19, 0).targetLatitude, 20);
    EXPECT_DOUBLE_EQ(OrderForPlanLine(2, 4, segment, 15, 0).targetLatitude, 20);
}

// What the autopilot holds after one cycle, for each set of switches.
TEST(SteerToward, WritesTheSwitchesAndValuesTheSettingsAskFor) {
    const double targetLat = 48.0, targetLon = -121.0;
    // The first two numbers must match the position in Model(), because the expected heading is
    // worked out from them.
    const double course = GreatCircleDistanceAndCourse(47.45, -122.31, targetLat, targetLon).course;
    struct Case {
        const char* what;
        int line;
        bool master, setMode, setValue, altMode, altValue;
        bool expectMaster, expectHeadingHold, expectAltitudeHold;
        bool expectHeading, expectAltitude;
    };
    // An order for the map center has line -1 and altitude -1, and gets no altitude hold even with
    // both altitude switches on. With the master switch alone, the autopilot stays off for the map
    // center but comes on for a plan line.
    for (const Case& c : {
             Case{"map center, all on", -1, true, true, true, true, true, true, true, false, true,
                  false},
             Case{"plan line, all on", 3, true, true, true, true, true, true, true, true, true,
                  true},
             Case{"master only without a mode", -1, true, false, false, false, false, false, false,
                  false, false, false},
             Case{"master for a plan line alone", 2, true, false, false, false, false, true, false,
                  false, false, false},
             Case{"no master", 2, false, true, true, true, true, false, true, true, true, true},
         }) {
        auto engine = std::make_shared<Engine>(Model());
        CFlightSimLink link(TransportTo(engine));
        ASSERT_TRUE(link.Connect()) << c.what;
        LinkSettings settings;
        settings.linkFlyMaster = c.master;
        settings.linkFlySetMode = c.setMode;
        settings.linkFlySetValue = c.setValue;
        settings.linkFlyAltMode = c.altMode;
        settings.linkFlyAltValue = c.altValue;
        FlyToOrder order{c.line, targetLat, targetLon, c.line > 0 ? 6500.0 : -1.0};
        EXPECT_TRUE(SteerToward(link, order, settings)) << c.what;
        const fsim::Autopilot& ap = engine->model.autopilot;
        EXPECT_EQ(ap.master, c.expectMaster) << c.what;
        EXPECT_EQ(ap.headingHold, c.expectHeadingHold) << c.what;
        EXPECT_EQ(ap.altitudeHold, c.expectAltitudeHold) << c.what;
        // The target lies to the northeast, so the course is below 90 and adding 15.5 cannot pass
        // 360; the expected value needs no wrap. The fraction is cut off, not rounded.
        if (c.expectHeading)
            EXPECT_NEAR(ap.heading, std::trunc(course + 15.5), 0.01) << c.what; // whole degrees
        else
            EXPECT_DOUBLE_EQ(ap.heading, 0) << c.what;
        EXPECT_NEAR(ap.altitude, c.expectAltitude ? 6500 : 0, 0.01) << c.what; // sent in metres
    }
}

TEST(SteerToward, ASilentSimulatorGetsNoWrites) {
    auto engine = std::make_shared<Engine>(Model());
    CFlightSimLink link(TransportTo(engine));
    ASSERT_TRUE(link.Connect());
    // Set after Connect has succeeded, so the failures hit the exchanges SteerToward makes itself.
    // The entries are the numbers of the calls that fail.
    engine->failingProcesses = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_FALSE(SteerToward(link, {-1, 48, -121, -1}, LinkSettings{}));
    EXPECT_FALSE(engine->model.autopilot.master);
    EXPECT_FALSE(engine->model.autopilot.headingHold);
}

// The callbacks capture this, so a Pilot must stay where it was made. The pilot is declared last
// and therefore destroyed first, while the engine and the counter its callbacks use still exist.
struct Pilot {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>(Model());
    std::atomic<int> cantFind{0};
    FlyToPilot pilot{[this] { return TransportTo(engine); },
                     FlyToPilot::Hooks{[this] { ++cantFind; }, {}}, FlyToTimings{0, 5000}};
    int Opens() {
        // The pilot's thread changes the count while the test reads it.
        std::lock_guard lock(engine->mutex);
        return engine->openCalls;
    }
};

TEST(FlyToPilot, TheMapCenterToggleStartsAndEndsTheThread) {
    Pilot p;
    LinkSettings fast;
    fast.linkFlyUpdateTime = 0; // cycles without pausing
    p.pilot.SetSettings(fast);
    p.pilot.ToggleMapCenter(48, -121);
    EXPECT_TRUE(p.pilot.towardMapCenter());
    // Several opens show that the thread goes on cycling instead of steering once.
    ASSERT_TRUE(WaitUntil([&] { return p.Opens() >= 5; }));
    {
        std::lock_guard lock(p.engine->mutex);
        EXPECT_TRUE(p.engine->model.autopilot.headingHold);
    }
    // A second toggle ends the flight, so its coordinates are not a new target.
    p.pilot.ToggleMapCenter(0, 0);
    EXPECT_FALSE(p.pilot.active());
    // The pilot is inactive at once, but its thread needs a moment to end, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return !p.pilot.ThreadRunning(); }));
    EXPECT_EQ(p.cantFind.load(), 0);
}

TEST(FlyToPilot, APlanLineSteersWithItsAltitudeAndNoneStops) {
    Pilot p;
    FlyToLine line{47.9, -122.0, 8000, false, std::nullopt};
    // Not an airport, so the altitude reaches the autopilot as 8000 without a margin.
    p.pilot.FlyToPlanLine(2, 5, line, 47.45, -122.31);
    EXPECT_TRUE(p.pilot.active());
    EXPECT_FALSE(p.pilot.towardMapCenter());
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(p.engine->mutex);
        return p.engine->model.autopilot.altitudeHold;
    }));
    {
        std::lock_guard lock(p.engine->mutex);
        EXPECT_NEAR(p.engine->model.autopilot.altitude, 8000, 0.01);
    }
    // Waiting out its five seconds, the thread is woken by "None".
    p.pilot.FlyToPlanLine(0, 5, line, 0, 0);
    EXPECT_FALSE(p.pilot.active());
    EXPECT_EQ(p.pilot.order().line, 0);
    // The limit of one second is shorter than the pause, so a thread that slept to its end would
    // fail here.
    EXPECT_TRUE(WaitUntil([&] { return !p.pilot.ThreadRunning(); }, 1000));
}

TEST(FlyToPilot, NoSimulatorSwitchesItselfOffAndSaysSo) {
    Pilot p;
    // Needs no lock yet, as the toggle below is what starts the thread.
    p.engine->running = false;
    p.pilot.ToggleMapCenter(48, -121);
    ASSERT_TRUE(WaitUntil([&] { return p.cantFind.load() == 1; }));
    EXPECT_FALSE(p.pilot.active());
    // The old thread must be gone before the next toggle, so that what follows tests a fresh
    // start.
    EXPECT_TRUE(WaitUntil([&] { return !p.pilot.ThreadRunning(); }));
    // And it can be switched on again once the simulator is there.
    {
        std::lock_guard lock(p.engine->mutex);
        p.engine->running = true;
    }
    p.pilot.ToggleMapCenter(48, -121);
    EXPECT_TRUE(WaitUntil([&] {
        std::lock_guard lock(p.engine->mutex);
        return p.engine->model.autopilot.headingHold;
    }));
    p.pilot.StopFlyTo();
    EXPECT_FALSE(p.pilot.active());
}

} // namespace
} // namespace kiv
