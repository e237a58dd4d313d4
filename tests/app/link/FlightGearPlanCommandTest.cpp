// FlightSim > Send Plan to FlightGear, from the menu to a fake FlightGear's
// route manager, with the messages the user sees.

#include "app/link/FlightGearPlanCommand.h"

#include "AppFixture.h"
#include "FakePropertyServer.h"
#include "FakeRouteManager.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "support/RefusedPort.h"

#include <QAction>

namespace kiv::test {
namespace {

class FlightGearPlanCommandTest : public AppFixture {
protected:
    // The records get the indexes 0 (KSEA), 1 (MID) and 2 (KPDX), which the tests use as
    // planRoute. The fake route manager knows the two airports but not MID, so that MID has to be
    // sent by its coordinates.
    void StartWithRoute() {
        ASSERT_TRUE(Start());
        doc().AddRecord(NavaidType::Airport, 47.45, -122.31, 130, 0, "KSEA", "Seattle", 0, 0, 0,
                        "");
        doc().AddRecord(NavaidType::Vor, 46.5, -122.5, 0, 116.8, "MID", "Middle", 0, 0, 0, "");
        doc().AddRecord(NavaidType::Airport, 45.59, -122.6, 9, 0, "KPDX", "Portland", 0, 0, 0, "");
        doc().RebuildTypeIndexes();
        server.Put("/sim/version/flightgear", "2020.3.16");
        manager.airports = {{"KSEA", {47.45, -122.31}}, {"KPDX", {45.59, -122.6}}};
    }
    // Can be called after the start and again between two sends: the command works with the
    // kiv.ini of the moment.
    void PointAt(const std::string& simulator, uint16_t port) {
        home.Write("kiv.ini", "[View]\r\nsimulator=" + simulator +
                                  "\r\nsimHost=127.0.0.1\r\nsimPort=" + std::to_string(port) +
                                  "\r\n");
    }
    // Returns the text of the message box that ends the command. UpdateAll comes first because
    // trigger() does nothing on a disabled action, and allHandled fails the test if no message
    // appeared.
    QString Send() {
        QString text;
        modals.Then(PressOk(&text));
        frame().commands().UpdateAll();
        Action(cmd::kSendPlanToFlightGear)->trigger();
        EXPECT_TRUE(modals.allHandled());
        return text;
    }
    FlightPlan& plan() { return app->mapState().plan; }

    FakePropertyServer server;
    // Built on the server, so it is declared after it: members are constructed in this order and
    // destroyed in reverse.
    FakeRouteManager manager{server};
};

TEST_F(FlightGearPlanCommandTest, SendsThePlanOnTheMapWhileThereIsOne) {
    StartWithRoute();
    frame().commands().UpdateAll();
    // Without a plan there is nothing to send, so the command is disabled until planRoute is
    // filled.
    EXPECT_FALSE(Action(cmd::kSendPlanToFlightGear)->isEnabled());
    plan().planRoute = {0, 1, 2};
    frame().commands().UpdateAll();
    ASSERT_TRUE(Action(cmd::kSendPlanToFlightGear)->isEnabled());
    PointAt("flightgear", server.port());
    EXPECT_EQ(Send(), "Plan sent to FlightGear: 3 waypoints, KSEA to KPDX");
    ASSERT_EQ(manager.entries.size(), 3u);
    EXPECT_EQ(manager.entries[1].id, "coords"); // FlightGear has no MID
    EXPECT_NEAR(manager.entries[1].lat, 46.5, 1e-6);
    EXPECT_TRUE(manager.active);
}

TEST_F(FlightGearPlanCommandTest, WhatGoesWrongIsShown) {
    StartWithRoute();
    PointAt("flightgear", server.port());
    plan().planRoute = {1, 2}; // starts at a VOR
    EXPECT_TRUE(Send().contains("must be airports"));
    // The route is refused before a waypoint is sent.
    EXPECT_TRUE(manager.entries.empty());

    plan().planRoute = {0, 2};
    // The route from KSEA to KPDX is valid now, so the connection is what fails.
    const RefusedPort refused;
    PointAt("flightgear", refused.port());
    EXPECT_TRUE(Send().startsWith("Could not connect to FlightGear at 127.0.0.1:"));
}

} // namespace
} // namespace kiv::test
