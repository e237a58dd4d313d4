// kivtool sim --simulator flightgear, end to end against a fake property server.

#include "FakePropertyServer.h"
#include "FakeRouteManager.h"
#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/PlanFile.h"
#include "platform/Notifier.h"
#include "support/ChildProcess.h"
#include "support/RefusedPort.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// Each kivtool run is a process of its own, so nothing carries over between the commands except
// what the fake server holds. The move and the message are therefore checked in its properties.
TEST(KivtoolFlightGear, StateMoveAndMessageThroughThePropertyServer) {
    FakePropertyServer server;
    // The simulator starts out paused, which the state output has to show and the move has to
    // leave as it is.
    const std::pair<const char*, const char*> tree[] = {
        {"/sim/version/flightgear", "2020.3.16"},
        {"/position/latitude-deg", "47.5"},
        {"/position/longitude-deg", "-122.25"},
        {"/position/altitude-ft", "3200"},
        {"/orientation/heading-deg", "90"},
        {"/velocities/groundspeed-kt", "100"},
        {"/environment/magnetic-variation-deg", "15"},
        {"/sim/freeze/master", "true"}};
    for (const auto& [path, value] : tree) server.Put(path, value);
    TempDir home;
    // Puts the options shared by the runs before the command. The port has to be passed each time
    // because the server gets a free one when it starts.
    const auto kivtool = [&](std::vector<std::string> command) {
        std::vector<std::string> arguments{
            "--home",      home.path(),  "sim",
            "--simulator", "flightgear", "--host",
            "127.0.0.1",   "--port",     std::to_string(server.port())};
        arguments.insert(arguments.end(), command.begin(), command.end());
        return RunProcess(KIVTOOL_PATH, arguments);
    };

    ProcessResult run = kivtool({"state"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared, so a change in order, wording or number of decimals fails
    // here. The variation of 15 east comes out as -15.00, the sign that is added to a true course
    // to make it magnetic.
    EXPECT_EQ(run.out, "latitude 47.500000\nlongitude -122.250000\naltitude 3200\nheading 90.0\n"
                       "groundspeed 100.0\nmagvar -15.00\npaused 1\n");

    run = kivtool({"move", "48.25", "-121.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NEAR(std::stod(server.Value("/position/latitude-deg")), 48.25, 1e-6);
    EXPECT_NEAR(std::stod(server.Value("/position/longitude-deg")), -121.5, 1e-6);
    EXPECT_EQ(server.Value("/sim/freeze/master"), "true"); // it was paused

    run = kivtool({"message", "Hello from Kiv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(server.Value("/sim/messages/copilot"), "Hello from Kiv");

    // Nobody at the port: the link's own message.
    const RefusedPort refused;
    // The arguments are written out because the helper above would use the port of the server that
    // is running.
    run = RunProcess(KIVTOOL_PATH, {"--home", home.path(), "sim", "--simulator", "flightgear",
                                    "--port", refused.text(), "state"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Can't find FlightSim. Is it running?\n");
}

// A Kiv plan holds its records whole: kivtool needs no database to send it.
TEST(KivtoolFlightGear, SendPlanLoadsTheRouteManager) {
    // The server comes before the manager, which installs its handler in it; they are destroyed
    // the other way round, after the last kivtool process has ended.
    FakePropertyServer server;
    FakeRouteManager manager(server);
    server.Put("/sim/version/flightgear", "2020.3.16");
    // Both codes have to match the records below, as an end with an unknown code is left out of
    // the route. MID is in neither map, so it can get in only by its coordinates.
    manager.airports = {{"KSEA", {47.45, -122.31}}, {"KPDX", {45.59, -122.6}}};
    TempDir home;
    {
        // The document and table live only in this block; what kivtool gets from them is the saved
        // file.
        RecordingNotifier notifier;
        CKivDoc doc(home.path(), notifier);
        doc.AddRecord(NavaidType::Airport, 47.45, -122.31, 130, 0, "KSEA", "Seattle", 0, 0, 0, "");
        doc.AddRecord(NavaidType::Waypoint, 46.5, -122.5, 0, 0, "MID", "MID", 0, 0, 0, "");
        doc.AddRecord(NavaidType::Airport, 45.59, -122.6, 9, 0, "KPDX", "Portland", 0, 0, 0, "");
        doc.RebuildTypeIndexes();
        FlightPlan plan;
        // These are record numbers in the order added above: 0 is KSEA, 1 is MID and 2 is KPDX.
        plan.planRoute = {0, 1, 2};
        PlanTable table;
        table.RefreshPlanList(doc, plan);
        ASSERT_TRUE(SavePlanFile(doc, table, home.File("trip.pln")));
    }
    // Takes the simulator's name so that the two runs below differ in nothing else.
    const auto sendPlan = [&](const std::string& simulator) {
        return RunProcess(KIVTOOL_PATH,
                          {"--home", home.path(), "sim", "--simulator", simulator, "--port",
                           std::to_string(server.port()), "send-plan", home.File("trip.pln")});
    };
    ProcessResult run = sendPlan("flightgear");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Plan sent to FlightGear: 3 waypoints, KSEA to KPDX\n");
    ASSERT_EQ(manager.entries.size(), 3u);
    // The fake gives this id to an entry that came as "LON,LAT", so the position was sent and not
    // the name MID.
    EXPECT_EQ(manager.entries[1].id, "coords");
    EXPECT_NEAR(manager.entries[1].lat, 46.5, 1e-6);
    EXPECT_TRUE(manager.active);

    // Only FlightGear has a route manager to send to.
    run = sendPlan("fsim");
    // The same server is still listening at that port, so the message is checked as well, to show
    // that the kind of simulator is the reason.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("use --simulator flightgear"), std::string::npos) << run.err;
}

} // namespace
} // namespace kiv
