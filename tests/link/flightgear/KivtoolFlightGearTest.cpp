// kivtool sim --simulator flightgear, end to end against a fake property server.

#include "FakePropertyServer.h"
#include "support/ChildProcess.h"
#include "support/RefusedPort.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

TEST(KivtoolFlightGear, StateMoveAndMessageThroughThePropertyServer) {
    FakePropertyServer server;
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
    run = RunProcess(KIVTOOL_PATH, {"--home", home.path(), "sim", "--simulator", "flightgear",
                                    "--port", refused.text(), "state"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Can't find FlightSim. Is it running?\n");
}

} // namespace
} // namespace kiv
