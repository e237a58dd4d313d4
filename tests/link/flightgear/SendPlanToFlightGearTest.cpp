/*
 * Sends a route to a fake route manager and checks three things: the entries it ends up with, the
 * commands that brought them there and the messages given to the user. The fixture's route has a
 * departure with a runway, three waypoints and a destination, so a full load is five entries. Send
 * opens a new connection for each call, while the SimEndpoint form of SendPlanToFlightGear, used
 * in the last two tests, is given only an address. The manager's fields are read directly, once
 * the call has returned.
 */
#include "link/flightgear/SendPlanToFlightGear.h"

#include "FakePropertyServer.h"
#include "FakeRouteManager.h"
#include "platform/Notifier.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::FakePropertyServer;
using test::FakeRouteManager;

// The member order matters: the manager is built from the server and so has to be declared after
// it.
class SendPlanToFlightGearTest : public ::testing::Test {
protected:
    SendPlanToFlightGearTest() {
        server.Put("/sim/version/flightgear", "2020.3.16");
        manager.airports = {{"KSEA", {47.45, -122.31}}, {"KPDX", {45.59, -122.6}}};
        // Both navaids lie within about 0.0003 degrees of the waypoints below, near enough to be
        // taken by ident. The small difference lets a test tell whose position was used.
        manager.navaids = {{"SEA", {47.435, -122.31}}, {"LO", {46.75, -122.75}}};
        route.departure = "KSEA";
        route.departureRunway = "16L";
        route.destination = "KPDX";
        route.waypoints = {
            {"SEA", FlightGearWaypointType::Navaid, 47.4353, -122.3098, 9000.0},
            {"OLD MILL", FlightGearWaypointType::Basic, 45.9, -122.6, 9000.0},
            {"LO", FlightGearWaypointType::Navaid, 46.7501, -122.7499, std::nullopt}};
    }
    // A connection that can't be opened returns false without a message, so Said() is then empty.
    bool Send(int replyMs = 2000) {
        PropertyTimings timings;
        timings.replyMs = replyMs;
        PropertyConnection connection(timings);
        if (!connection.Open("127.0.0.1", server.port())) return false;
        return SendPlanToFlightGear(route, connection, notifier);
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& entry : manager.entries) ids.push_back(entry.id);
        return ids;
    }
    // Joins the messages so that one search covers them all and a failed check can print them.
    std::string Said() const {
        std::string all;
        for (const auto& message : notifier.messages) all += message.text + "|";
        return all;
    }

    FakePropertyServer server;
    FakeRouteManager manager{server};
    RecordingNotifier notifier;
    FlightGearRoute route;
};

TEST_F(SendPlanToFlightGearTest, LoadsTheWholeRouteInOrderAndActivatesIt) {
    // What the route manager held before goes.
    server.Put("/x", "");
    // Leaves an old destination and an old waypoint. In the fake, @CLEAR removes only OLD; KLAX
    // goes when the new destination is set.
    manager.entries = {{"KLAX", 33.9, -118.4, -9999.9, 2}, {"OLD", 1, 2, 100, 0}};
    ASSERT_TRUE(Send()) << Said();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"KSEA-16L", "SEA", "coords", "LO", "KPDX"}));
    EXPECT_EQ(server.Value("/autopilot/route-manager/route/num"), "5");
    EXPECT_EQ(manager.entries[1].altitude, 9000);
    // A basic waypoint goes by Kiv's position.
    EXPECT_NEAR(manager.entries[2].lat, 45.9, 1e-6);
    EXPECT_NEAR(manager.entries[2].lon, -122.6, 1e-6);
    EXPECT_EQ(manager.entries[3].altitude, -9999.9); // no altitude given
    EXPECT_TRUE(manager.active);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Plan sent to FlightGear: 5 waypoints, KSEA to KPDX");
    // The activation comes last, once the route is whole.
    const std::vector<std::string> changes = server.Changes();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "set /autopilot/route-manager/input @ACTIVATE");
    // Clearing has to come before the waypoints are sent, as it would remove the new ones too.
    EXPECT_EQ(changes.front(), "set /autopilot/route-manager/input @CLEAR");
}

TEST_F(SendPlanToFlightGearTest, ANavaidFlightGearHasElsewhereGoesByKivsPosition) {
    manager.navaids["LO"] = {10.0, 10.0}; // the same ident far away
    ASSERT_TRUE(Send()) << Said();
    // SEA still goes by its ident, so one bad match does not turn the other navaids into
    // coordinates.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"KSEA-16L", "SEA", "coords", "coords", "KPDX"}));
    EXPECT_NEAR(manager.entries[3].lat, 46.7501, 1e-6);
    EXPECT_NEAR(manager.entries[3].lon, -122.7499, 1e-6);
    // And a navaid FlightGear does not know at all.
    manager.navaids.erase("SEA");
    ASSERT_TRUE(Send()) << Said();
    // Kiv's 47.4353 and the navaid's former 47.435 differ by far more than the tolerance, so this
    // shows which of them was sent.
    EXPECT_NEAR(manager.entries[1].lat, 47.4353, 1e-6);
    EXPECT_EQ(manager.entries[1].altitude, 9000);
}

// The fake drops an end whose code it does not know, which leaves KSEA and the three waypoints: 4
// entries against the plan's 5.
TEST_F(SendPlanToFlightGearTest, AnAirportFlightGearLacksIsSaidAndTheRouteNotActivated) {
    route.destination = "KZZZ";
    EXPECT_FALSE(Send());
    EXPECT_FALSE(manager.active);
    EXPECT_NE(Said().find("holds 4 waypoints, the plan has 5"), std::string::npos) << Said();
}

TEST_F(SendPlanToFlightGearTest, ASilentOrAbsentSimulatorFailsWithAMessage) {
    const uint16_t port = server.port();
    {
        PropertyConnection connection(PropertyTimings{2000, 300});
        ASSERT_TRUE(connection.Open("127.0.0.1", port));
        // Silence starts only after Open has succeeded, so the failure comes from sending the plan
        // and not from connecting.
        server.silent = true;
        EXPECT_FALSE(SendPlanToFlightGear(route, connection, notifier));
        EXPECT_NE(Said().find("stopped answering"), std::string::npos) << Said();
    }
    // Without this the second half would search the first half's message as well.
    notifier.messages.clear();
    // Nobody listens on a port just given up.
    std::optional<TcpSocket> probe = TcpSocket::Listen("127.0.0.1", 0);
    ASSERT_TRUE(probe);
    const uint16_t closed = probe->LocalPort();
    probe->Close();
    EXPECT_FALSE(SendPlanToFlightGear(route, SimEndpoint{"127.0.0.1", closed}, notifier));
    EXPECT_NE(Said().find("Could not connect to FlightGear at 127.0.0.1:"), std::string::npos)
        << Said();
}

// The caller passes no PropertyConnection here, and the result has to be the same five entries.
TEST_F(SendPlanToFlightGearTest, AnEndpointGetsAConnectionOfItsOwn) {
    EXPECT_TRUE(SendPlanToFlightGear(route, SimEndpoint{"127.0.0.1", server.port()}, notifier))
        << Said();
    EXPECT_EQ(manager.entries.size(), 5u);
}

} // namespace
} // namespace kiv
