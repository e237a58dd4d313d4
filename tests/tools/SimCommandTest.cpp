// kivtool sim against kiv-fsim, both as the user runs them, on loopback.

#include "FsimProcess.h"
#include "link/SimProtocol.h"
#include "link/TcpSocket.h"
#include "link/sim/FlightModel.h"
#include "link/sim/OffsetSpace.h"
#include "support/RefusedPort.h"
#include "support/TempDir.h"

#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace kiv {
namespace {

using test::FsimProcess;

// These tests start a simulator on loopback, run kivtool sim against its port as a separate
// process, and compare exit code, output and the simulator's console with exact text. Most use
// kiv-fsim through FsimProcess; the traffic test with odd slots uses ScriptedTrafficBridge, which
// answers the same protocol from a thread of the test itself. A move is checked from both ends, by
// a second kivtool run that reads the state back and by what the console printed. Each test has
// its own home directory, so a kiv.ini is there only if the test writes one.
class SimCommand : public ::testing::Test {
protected:
    test::ProcessResult Kivtool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--home", home.path()});
        return test::RunProcess(KIVTOOL_PATH, arguments);
    }
    // The port goes in front of the subcommand and Kivtool then puts --home before both, giving
    // for example "--home DIR sim --port N state".
    test::ProcessResult Sim(const FsimProcess& fsim, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"sim", "--port", fsim.port()});
        return Kivtool(arguments);
    }

    test::TempDir home;
};

TEST_F(SimCommand, StatePrintsTheOwnAircraftOneValuePerLine) {
    FsimProcess fsim({"--paused", "--lat", "-33.9461", "--lon", "151.1772", "--heading", "345.5",
                      "--altitude", "4500", "--speed", "135", "--magvar", "-12.5"});
    const test::ProcessResult run = Sim(fsim, {"state"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared, which fixes the order of the lines as well as the decimals:
    // six for the position, none for the altitude, one for heading and speed, two for the
    // variation.
    EXPECT_EQ(run.out, "latitude -33.946100\n"
                       "longitude 151.177200\n"
                       "altitude 4500\n"
                       "heading 345.5\n"
                       "groundspeed 135.0\n"
                       "magvar -12.50\n"
                       "paused 1\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(SimCommand, TrafficPrintsEverySlotWithItsDecodedValues) {
    FsimProcess fsim({"--paused", "--lat", "47.5", "--lon", "-122.3", "--traffic", "3"});
    const test::ProcessResult run = Sim(fsim, {"traffic"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // A second model with the same settings is built here and supplies the expected aircraft. That
    // works because the simulator is paused, so its traffic has not flown on from where the model
    // starts it.
    fsim::FlightModelSettings settings;
    settings.latitude = 47.5;
    settings.longitude = -122.3;
    settings.trafficSlots = 3;
    const fsim::FlightModel expected(settings);
    std::vector<std::string> lines;
    // Only text that ends in a newline counts as a line, so a last line cut short would make the
    // count below fail.
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(run.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (size_t i = 0; i < 3; ++i) {
        int slot;
        double lat, lon, alt, heading, knots;
        // One byte more than the 31 characters that %31s may store, for the closing zero.
        char callsign[32] = {};
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d %lf %lf %lf %lf %lf %31s", &slot, &lat, &lon,
                              &alt, &heading, &knots, callsign),
                  7)
            << lines[i];
        const fsim::TrafficAircraft& aircraft = expected.traffic()[i];
        EXPECT_EQ(slot, static_cast<int>(i));
        // The tolerances allow for what encoding and printing round off. Rounding to a whole
        // number shifts a value by at most 0.5, which is the altitude's limit; the heading gets
        // 0.01 more. The speed has to come through exactly.
        EXPECT_NEAR(lat, aircraft.latitude, 1e-5) << lines[i];
        EXPECT_NEAR(lon, aircraft.longitude, 1e-4) << lines[i];
        EXPECT_NEAR(alt, aircraft.altitude, 0.5) << lines[i];
        EXPECT_NEAR(heading, aircraft.heading, 0.51) << lines[i];
        EXPECT_EQ(knots, aircraft.knots) << lines[i];
        EXPECT_EQ(callsign, aircraft.callsign);
    }
}

// A bridge whose AI table holds the slots a test gives, as a garbled or
// hostile bridge could send them: kiv-fsim's offsets over a model with those
// slots, served on a loopback port one connection at a time.
class ScriptedTrafficBridge {
public:
    // Port 0 lets the system choose a free port, which port() then reports. The slots are set
    // before the thread starts, so the thread never sees the model without them.
    explicit ScriptedTrafficBridge(const std::vector<TrafficSlot>& slots)
        : model_(fsim::FlightModelSettings{}), offsets_(false, fsim::kFsimDefaultSimVersion),
          listener_(*TcpSocket::Listen("127.0.0.1", 0)) {
        model_.SetTraffic(slots);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread uses the other members and has to be joined before they go. An idle Serve notices
    // stop_ within about 50 ms; a Talk that is waiting for a client may take until its 2 second
    // deadline.
    ~ScriptedTrafficBridge() {
        stop_ = true;
        thread_.join();
    }
    std::string port() const { return std::to_string(listener_.LocalPort()); }

private:
    // The wait is kept short only so that stop_ is looked at again. Talk runs on this same thread,
    // so a second client waits until the first conversation ends.
    void Serve() {
        while (!stop_) {
            if (!listener_.WaitReadable(DeadlineIn(50))) continue;
            if (std::optional<TcpSocket> connection = listener_.Accept()) Talk(*connection);
        }
    }
    // Each message is a length of fixed size followed by that many bytes. The conversation ends at
    // the first read that does not complete, which includes the client hanging up, and at a length
    // or batch that does not decode.
    void Talk(TcpSocket& connection) {
        bool greeted = false;
        while (!stop_) {
            std::array<std::byte, simproto::kLengthSize> prefix;
            size_t got = 0;
            if (connection.ReadExact(prefix, DeadlineIn(2000), got) != TcpSocket::ReadStatus::Done)
                return;
            const std::optional<uint32_t> length = simproto::DecodeLength(prefix);
            if (!length) return;
            std::vector<std::byte> body(*length);
            if (connection.ReadExact(body, DeadlineIn(2000), got) != TcpSocket::ReadStatus::Done)
                return;
            std::vector<std::byte> reply;
            // The first message is taken as the greeting without looking into it and gets the
            // welcome; every later one must be a batch.
            if (!greeted) {
                reply = simproto::EncodeWelcome({simproto::kProtocolVersion, 0});
                greeted = true;
            } else {
                const simproto::BatchDecoding decoded = simproto::DecodeBatch(ByteReader(body));
                if (!decoded.request) return;
                // The offsets are filled from the model before the batch is served, so that its
                // reads find the slots. Whatever the batch would set off is collected in effects
                // and dropped.
                offsets_.Publish(model_);
                fsim::BatchEffects effects;
                reply = simproto::EncodeResult(
                    decoded.sequence, offsets_.Serve(decoded.request->batch, model_, effects));
            }
            if (!connection.SendAll(reply, DeadlineIn(2000))) return;
        }
    }

    fsim::FlightModel model_;
    fsim::OffsetSpace offsets_;
    TcpSocket listener_;
    // Atomic because the destructor sets it on the test's thread while Serve and Talk read it on
    // theirs.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(SimCommand, TrafficEscapesTheBridgesCallsignsAndLeavesOutSlotsOffTheGlobe) {
    // The heading is not set and is expected as 0 in the output. All slots share the id 1, so the
    // number printed first cannot be the id.
    const auto slot = [](const char* callsign, double lat, double lon) {
        TrafficSlot traffic;
        traffic.id = 1;
        traffic.callsign = callsign;
        traffic.latitude = lat;
        traffic.longitude = lon;
        traffic.altitude = 5000;
        traffic.knots = 250;
        return traffic;
    };
    // The first callsign holds the control bytes 1B and 07, which must come out as the visible
    // text \x1B and \x07. Slots 1 and 2 have a longitude and a latitude beyond the globe and are
    // left out, but the last one keeps its number 3: the slots are not counted anew.
    const ScriptedTrafficBridge bridge({slot("N1\x1b[2J\x07", 47, -122), slot("FAR", 10, 4.4e16),
                                        slot("SOUTH", -95, 10), slot("OK", -33.5, 151)});
    const test::ProcessResult run =
        Kivtool({"sim", "--simulator", "bridge", "--port", bridge.port(), "traffic"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
    EXPECT_EQ(run.out, "0 47.000000 -122.000000 5000 0 250 N1\\x1B[2J\\x07\n"
                       "3 -33.500000 151.000000 5000 0 250 OK\n");
}

TEST_F(SimCommand, StateGetsThroughThirtyTwoIdleConnections) {
    FsimProcess fsim({"--paused"});
    // The sockets are kept here to stay open until the test ends; as locals of the loop they would
    // be gone after each turn. None of them sends a greeting, and kivtool comes as the 33rd
    // connection.
    std::vector<TcpSocket> idle;
    for (int i = 0; i < 32; ++i) {
        std::optional<TcpSocket> socket =
            TcpSocket::Connect("127.0.0.1", static_cast<uint16_t>(std::stoi(fsim.port())), 5000);
        ASSERT_TRUE(socket) << i;
        idle.push_back(std::move(*socket));
    }
    const test::ProcessResult run = Sim(fsim, {"state"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("latitude ", 0), 0u) << run.out;
}

TEST_F(SimCommand, MoveOnARunningSimulatorPausesMovesAndResumes) {
    // The simulator runs, but at speed 0 the aircraft stays where it is put, so the later state
    // call can expect the exact position.
    FsimProcess fsim({"--speed", "0"});
    const test::ProcessResult move = Sim(fsim, {"move", "10.5", "-20.25"});
    EXPECT_EQ(move.exitCode, 0) << move.err;
    const test::ProcessResult state = Sim(fsim, {"state"});
    EXPECT_NE(state.out.find("latitude 10.500000\nlongitude -20.250000\n"), std::string::npos)
        << state.out;
    EXPECT_NE(state.out.find("paused 0\n"), std::string::npos) << state.out;
    // The order matters: the pause comes before the move, and the simulator runs again only after
    // the message.
    EXPECT_EQ(fsim.Console("running\n"), "paused\n"
                                         "moved to 10.500000 -20.250000\n"
                                         "message (-5 s): Kiv moved the aircraft\n"
                                         "running\n");
}

TEST_F(SimCommand, MoveOnAPausedSimulatorLeavesItPaused) {
    // At 300 knots the aircraft would soon leave the new position if the move let the simulator
    // run, so the exact position below also shows that it stayed paused.
    FsimProcess fsim({"--paused", "--speed", "300"});
    const test::ProcessResult move = Sim(fsim, {"move", "-45", "170.125"});
    EXPECT_EQ(move.exitCode, 0) << move.err;
    const test::ProcessResult state = Sim(fsim, {"state"});
    EXPECT_NE(state.out.find("latitude -45.000000\nlongitude 170.125000\n"), std::string::npos)
        << state.out;
    EXPECT_NE(state.out.find("paused 1\n"), std::string::npos) << state.out;
    // Neither "paused" nor "running" may appear, since the move found the simulator paused
    // already.
    EXPECT_EQ(fsim.Console("aircraft\n"), "moved to -45.000000 170.125000\n"
                                          "message (-5 s): Kiv moved the aircraft\n");
}

TEST_F(SimCommand, MessageAppearsOnTheSimulatorsConsole) {
    FsimProcess fsim({"--paused"});
    const test::ProcessResult run = Sim(fsim, {"message", "Hello from the tests"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(fsim.Console("tests\n"), "message (-5 s): Hello from the tests\n");
}

TEST_F(SimCommand, Fs6SimulatorsMoveButShowNoMessages) {
    FsimProcess fsim({"--fs6", "--paused"});
    // The move must succeed although this simulator cannot show the message that goes with it;
    // only the message command itself fails.
    EXPECT_EQ(Sim(fsim, {"move", "1", "2"}).exitCode, 0);
    const test::ProcessResult state = Sim(fsim, {"state"});
    EXPECT_NE(state.out.find("latitude 1.000000\nlongitude 2.000000\n"), std::string::npos)
        << state.out;
    const test::ProcessResult message = Sim(fsim, {"message", "hi"});
    EXPECT_EQ(message.exitCode, 1);
    EXPECT_EQ(message.err, "FlightSim has no message window.\n");
}

TEST_F(SimCommand, HostAndPortComeFromKivIniUnlessGiven) {
    FsimProcess fsim({"--paused", "--lat", "12.25"});
    home.Write("kiv.ini", "[View]\r\nsimHost=127.0.0.1\r\nsimPort=" + fsim.port() + "\r\n");
    const test::ProcessResult fromIni = Kivtool({"sim", "state"});
    EXPECT_EQ(fromIni.exitCode, 0) << fromIni.err;
    // The first line is 19 characters long: 9 for "latitude ", 9 for the number and the newline.
    EXPECT_EQ(fromIni.out.substr(0, 19), "latitude 12.250000\n");

    // The file now names a port that is not the simulator's, so the next two runs can succeed only
    // if the command line wins over it.
    home.Write("kiv.ini", "[View]\r\nsimHost=127.0.0.1\r\nsimPort=1\r\n");
    const test::ProcessResult overridden = Kivtool({"sim", "--port", fsim.port(), "state"});
    EXPECT_EQ(overridden.exitCode, 0) << overridden.err;
    const test::ProcessResult afterwards =
        Kivtool({"sim", "state", "--host", "127.0.0.1", "--port", fsim.port()});
    EXPECT_EQ(afterwards.exitCode, 0) << "the options may follow the subcommand too";
}

TEST_F(SimCommand, NoSimulatorSaysSoAndFails) {
    const test::RefusedPort refused;
    const std::string port = refused.text();
    // The first element is spelled out as a vector because the type of the list is deduced from
    // it; the bare braces after it have no type of their own.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"state"}, {"traffic"}, {"move", "1", "2"}, {"message", "x"}}) {
        std::vector<std::string> arguments{"sim", "--host", "127.0.0.1", "--port", port};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const test::ProcessResult run = Kivtool(arguments);
        EXPECT_EQ(run.exitCode, 1) << command[0];
        // Every command must give this same single line as its error output and nothing on the
        // standard output, so a script never takes a failure for data.
        EXPECT_EQ(run.err, "Can't find FlightSim. Is it running?\n") << command[0];
        EXPECT_EQ(run.out, "") << command[0];
    }
}

TEST_F(SimCommand, RefusesBadArguments) {
    // In order: no subcommand, a latitude above 90, a missing longitude, ports below and above the
    // range 1 to 65535, a message without text, and an unknown subcommand.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"sim"},
                                                      {"sim", "move", "91", "0"},
                                                      {"sim", "move", "1"},
                                                      {"sim", "--port", "0", "state"},
                                                      {"sim", "--port", "70000", "state"},
                                                      {"sim", "message"},
                                                      {"sim", "fly"}}) {
        const test::ProcessResult run = Kivtool(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments.back();
        // The explanation may come on either stream; the check fails only if both are empty.
        EXPECT_FALSE(run.err.empty() && run.out.empty()) << arguments.back();
    }
}

} // namespace
} // namespace kiv
