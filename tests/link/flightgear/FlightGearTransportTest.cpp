/*
 * Runs CFlightSimLink over a FlightGearTransport against a fake property server on loopback.
 * Reading goes in a fixed order: connect, make the requests, call ProcessAndDecode, then look at
 * the decoded values. Writing is checked from the other side, by the properties the server ends up
 * with and the commands it logged. The last test makes the server fall silent or hang up to see
 * how a batch fails.
 */
#include "link/flightgear/FlightGearTransport.h"

#include "FakePropertyServer.h"
#include "geo/Geodesy.h"
#include "link/FlyToCycle.h"
#include "link/MoveTo.h"
#include "platform/Notifier.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::FakePropertyServer;

// Each test gets a new fixture and so a server, port and property tree of its own; nothing set in
// one test is seen by another.
class FlightGearTransportTest : public ::testing::Test {
protected:
    FlightGearTransportTest() {
        // The locks start empty and the autopilot values at 0, so whatever the Fly-To test finds
        // in them later was set by the link.
        const std::pair<const char*, const char*> tree[] = {
            {"/sim/version/flightgear", "2020.3.16"},
            {"/position/latitude-deg", "47.4490"},
            {"/position/longitude-deg", "-122.3093"},
            {"/position/altitude-ft", "4500.5"},
            {"/orientation/heading-deg", "271.25"},
            {"/velocities/groundspeed-kt", "118.5"},
            {"/environment/magnetic-variation-deg", "15.5"}, // east
            {"/sim/freeze/master", "false"},
            {"/autopilot/locks/heading", ""},
            {"/autopilot/locks/altitude", ""},
            {"/autopilot/settings/heading-bug-deg", "0"},
            {"/autopilot/settings/true-heading-deg", "0"},
            {"/autopilot/settings/target-altitude-ft", "0"}};
        for (const auto& [path, value] : tree) server.Put(path, value);
    }
    // The default timings suit a server that answers; a test of silence passes a shorter reply
    // limit so that it does not wait long.
    std::unique_ptr<SimTransport> Transport(PropertyTimings timings = {}) {
        return std::make_unique<FlightGearTransport>(SimEndpoint{"127.0.0.1", server.port()},
                                                     timings);
    }
    // Fills one node of the AI tree. std::to_string writes six decimals, so 47.5 is stored as
    // "47.500000", fine enough for the tolerances used here.
    void PutAircraft(const std::string& node, const char* valid, int id, const char* callsign,
                     double lat, double lon, double altitude, double heading, double knots) {
        server.Put(node + "/valid", valid);
        server.Put(node + "/id", std::to_string(id));
        server.Put(node + "/callsign", callsign);
        server.Put(node + "/position/latitude-deg", std::to_string(lat));
        server.Put(node + "/position/longitude-deg", std::to_string(lon));
        server.Put(node + "/position/altitude-ft", std::to_string(altitude));
        server.Put(node + "/orientation/true-heading-deg", std::to_string(heading));
        server.Put(node + "/velocities/true-airspeed-kt", std::to_string(knots));
    }

    FakePropertyServer server;
};

TEST_F(FlightGearTransportTest, TheOwnAircraftIsReadFromThePropertyTree) {
    CFlightSimLink link(Transport());
    ASSERT_TRUE(link.Connect());
    // All seven requests are made before the one ProcessAndDecode below, so this also covers a
    // batch of mixed values. The first request refused ends the chain and the test.
    ASSERT_TRUE(link.RequestLatitude() && link.RequestLongitude() && link.RequestAltitude() &&
                link.RequestHeading() && link.RequestMagVar() && link.RequestGroundSpeed() &&
                link.RequestPause());
    ASSERT_TRUE(link.ProcessAndDecode());
    const OwnAircraftValues& own = link.own();
    EXPECT_NEAR(own.latitude, 47.4490, 1e-6);
    EXPECT_NEAR(own.longitude, -122.3093, 1e-6);
    EXPECT_NEAR(own.altitude, 4500.5, 0.01);
    EXPECT_NEAR(own.heading, 271.25, 0.01);
    EXPECT_NEAR(own.groundSpeed, 118.5, 0.01);
    // East variation: a true course is made magnetic by taking it off.
    EXPECT_NEAR(own.magVar, -15.5, 0.01);
    EXPECT_FALSE(own.paused);
    // The commands went in raw data mode, each line ending in CR LF.
    ASSERT_FALSE(server.Commands().empty());
    // "data" has to come first: until then the server would answer a get with the path, quotes and
    // a prompt around the value.
    EXPECT_EQ(server.Commands().front(), "data");
    link.Disconnect();
}

TEST_F(FlightGearTransportTest, MoveToPausesMovesShowsItsMessageAndResumes) {
    CFlightSimLink link(Transport());
    SilentNotifier notifier;
    // The link is handed over without a Connect, so making the connection is part of what
    // MoveAircraftTo is tested for.
    ASSERT_EQ(MoveAircraftTo(link, 10.5, -20.25, notifier), MoveResult::Moved);
    EXPECT_NEAR(std::stod(server.Value("/position/latitude-deg")), 10.5, 1e-6);
    EXPECT_NEAR(std::stod(server.Value("/position/longitude-deg")), -20.25, 1e-6);
    EXPECT_EQ(server.Value("/sim/freeze/master"), "false");
    EXPECT_EQ(server.Value("/sim/messages/copilot"), "Kiv moved the aircraft");
    // Changes leaves out the reads, "data" and the syncing commands, so the indexes below count
    // only real changes.
    const std::vector<std::string> changes = server.Changes();
    ASSERT_GE(changes.size(), 5u);
    EXPECT_EQ(changes[0], "set /sim/freeze/master true");
    EXPECT_EQ(changes[1], "set /sim/freeze/clock true");
    // Only the 27 characters up to the number are compared, since how its digits are written is
    // left open; the value itself was checked above with a tolerance.
    EXPECT_EQ(changes[2].substr(0, 27), "set /position/latitude-deg ");
    EXPECT_EQ(changes.back(), "set /sim/freeze/clock false");

    // A paused simulator stays paused.
    server.Put("/sim/freeze/master", "true");
    ASSERT_EQ(MoveAircraftTo(link, 11, -21, notifier), MoveResult::Moved);
    EXPECT_EQ(server.Value("/sim/freeze/master"), "true");
}

TEST_F(FlightGearTransportTest, FlyToSetsTheHoldsAndTheirValues) {
    CFlightSimLink link(Transport());
    ASSERT_TRUE(link.Connect());
    LinkSettings settings; // every Fly-To switch on
    const FlyToOrder order{2, 48.0, -121.0, 6500};
    ASSERT_TRUE(SteerToward(link, order, settings));
    // The expected course starts from the position in the fixture's tree, with 15.5 degrees of
    // east variation to take off.
    const double course = GreatCircleDistanceAndCourse(47.4490, -122.3093, 48.0, -121.0).course;
    EXPECT_EQ(server.Value("/autopilot/locks/heading"), "dg-heading-hold");
    // The autopilot takes whole degrees.
    const double bug = std::trunc(course - 15.5);
    // The fraction is cut from the magnetic course, not the true one. A true course of 57.9 would
    // give 42.4 and so a bug of 42, and the true heading would then be 42 + 15.5 = 57.5, not 57.9.
    EXPECT_NEAR(std::stod(server.Value("/autopilot/settings/heading-bug-deg")), bug, 0.01);
    EXPECT_NEAR(std::stod(server.Value("/autopilot/settings/true-heading-deg")), bug + 15.5, 0.01);
    EXPECT_EQ(server.Value("/autopilot/locks/altitude"), "altitude-hold");
    EXPECT_NEAR(std::stod(server.Value("/autopilot/settings/target-altitude-ft")), 6500, 0.01);

    // A cycle that changes nothing sets nothing again.
    const size_t changes = server.Changes().size();
    ASSERT_TRUE(SteerToward(link, order, settings));
    // An equal count means that the second call sent no set or run; reads may still have gone out,
    // as Changes does not list them.
    EXPECT_EQ(server.Changes().size(), changes);
    link.Disconnect();
}

TEST_F(FlightGearTransportTest, AiAndMultiplayerAircraftAreTheTrafficSlots) {
    PutAircraft("/ai/models/aircraft[0]", "true", 7, "UAL123", 47.5, -122.2, 8000, 90, 250);
    PutAircraft("/ai/models/aircraft[1]", "false", 8, "GONE", 0, 0, 0, 0, 0);
    PutAircraft("/ai/models/multiplayer[0]", "true", 9, "FG-MP", 47.3, -122.5, 3000, 180, 110);
    CFlightSimLink link(Transport());
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(link.RequestTraffic());
    ASSERT_TRUE(link.ProcessAndDecode());
    // Three nodes give two slots: the one marked not valid takes none, so the multiplayer aircraft
    // is slot 1 and not slot 2.
    ASSERT_EQ(link.TrafficSlotCount(), 2);
    EXPECT_TRUE(link.TrafficSlotChanged(0));
    EXPECT_TRUE(link.TrafficSlotChanged(1));
    const TrafficSlot& ai = link.Traffic(0);
    EXPECT_EQ(ai.id, 7);
    EXPECT_EQ(ai.callsign, "UAL123");
    EXPECT_NEAR(ai.latitude, 47.5, 1e-4);
    EXPECT_NEAR(ai.longitude, -122.2, 1e-4);
    EXPECT_NEAR(ai.altitude, 8000, 0.5);
    EXPECT_NEAR(ai.heading, 90, 0.01);
    EXPECT_NEAR(ai.knots, 250, 0.5);
    EXPECT_EQ(link.Traffic(1).callsign, "FG-MP");

    // Only the aircraft that moved shows a new change byte.
    server.Put("/ai/models/multiplayer[0]/position/latitude-deg", "47.31");
    ASSERT_TRUE(link.RequestTraffic());
    ASSERT_TRUE(link.ProcessAndDecode());
    EXPECT_FALSE(link.TrafficSlotChanged(0));
    EXPECT_TRUE(link.TrafficSlotChanged(1));
    // The aircraft moved by 0.01 degrees, a hundred times the tolerance, so the old latitude of
    // 47.3 could not pass here.
    EXPECT_NEAR(link.Traffic(1).latitude, 47.31, 1e-4);
    link.Disconnect();
}

TEST_F(FlightGearTransportTest, AMissingPositionAHangUpOrSilenceFailTheBatch) {
    PropertyTimings quick;
    // A silent server keeps the connection open, so only this limit ends the wait for a reply.
    quick.replyMs = 300;
    CFlightSimLink link(Transport(quick));
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(link.RequestLatitude());
    ASSERT_TRUE(link.ProcessAndDecode());
    // Kept to show that a failed batch leaves the last good value in place.
    const double latitude = link.own().latitude;

    server.silent = true;
    // The request still succeeds while the server is silent; the failure shows only in
    // ProcessAndDecode.
    ASSERT_TRUE(link.RequestLatitude());
    EXPECT_FALSE(link.ProcessAndDecode());
    EXPECT_DOUBLE_EQ(link.own().latitude, latitude);
    // The fake serves one client at a time, so this connection has to be given up before the link
    // can connect again.
    link.Disconnect();
    server.silent = false;

    // Reconnects after the failure; a tree without a position is no aircraft.
    ASSERT_TRUE(link.Connect());
    server.Put("/position/latitude-deg", "");
    {
        // This second server has its own port and tree, so the first link stays connected
        // meanwhile. The client is declared after it and is therefore gone before the server
        // stops.
        FakePropertyServer other; // nothing in its tree at all
        CFlightSimLink stranger(
            std::make_unique<FlightGearTransport>(SimEndpoint{"127.0.0.1", other.port()}, quick));
        EXPECT_FALSE(stranger.Connect());
    }
    // Set only after the link has connected, so that the hang-up meets the batch and not the
    // connecting.
    server.hangUp = true;
    ASSERT_TRUE(link.RequestLatitude());
    EXPECT_FALSE(link.ProcessAndDecode());
    link.Disconnect();
}

} // namespace
} // namespace kiv
