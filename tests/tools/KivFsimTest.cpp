// kiv-fsim as a program: its options, its help, where it listens, how it ends.

#include "FsimProcess.h"
#include "link/FlightSimLink.h"
#include "link/NetworkTransport.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Options are looked up as plain text in what --help prints to stdout, so a new option has to be
// added to this list by hand to be covered.
TEST(KivFsim, HelpDocumentsEveryOption) {
    const test::ProcessResult run = test::RunProcess(KIV_FSIM_PATH, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--port", "--bind", "--lat", "--lon", "--heading", "--altitude",
                               "--speed", "--traffic", "--magvar", "--paused", "--fs6"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(KivFsim, RefusesBadOptions) {
    // Each set breaks a rule of its own: 95 lies past the pole at 90, 70000 does not fit a 16-bit
    // port, north is no number and extra belongs to no option.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--traffic", "97"},
                                                      {"--lat", "95"},
                                                      {"--port", "70000"},
                                                      {"--speed", "-1"},
                                                      {"--heading", "north"},
                                                      {"extra"}}) {
        // An option accepted by mistake would leave the program serving, so the run is limited to
        // five seconds; the check for -1 below tells that outcome from a refusal.
        const test::ProcessResult run =
            test::RunProcess(KIV_FSIM_PATH, arguments, std::chrono::seconds(5));
        EXPECT_NE(run.exitCode, 0) << arguments[0];
        EXPECT_NE(run.exitCode, -1) << arguments[0] << ": it should not have started serving";
    }
}

TEST(KivFsim, ServesTheLinkOnLoopbackAndEndsOnSigterm) {
    test::FsimProcess fsim({"--paused", "--traffic", "5", "--altitude", "8000"});
    EXPECT_NE(fsim.child().Output().find("listening on 127.0.0.1:"), std::string::npos);
    CFlightSimLink link(std::make_unique<NetworkTransport>(
        SimEndpoint{"127.0.0.1", static_cast<uint16_t>(std::stoi(fsim.port()))}));
    ASSERT_TRUE(link.Connect());
    // The && keeps the order: both requests go out before ProcessAndDecode, and the values below
    // are read after it has succeeded.
    ASSERT_TRUE(link.RequestAltitude() && link.RequestTraffic() && link.ProcessAndDecode());
    EXPECT_NEAR(link.own().altitude, 8000, 1e-6);
    EXPECT_EQ(link.TrafficSlotCount(), 5);
    link.Disconnect();

    const auto start = std::chrono::steady_clock::now();
    fsim.child().Stop();
    // A wait of zero gives the program no further time, so its exit status must already be there
    // once Stop has returned.
    EXPECT_EQ(fsim.child().Wait(std::chrono::milliseconds(0)), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(KivFsim, SaysWhyItCannotListen) {
    // The first program holds its port until the end of the test, so the second one cannot bind
    // the same address.
    test::FsimProcess first({});
    const test::ProcessResult second =
        test::RunProcess(KIV_FSIM_PATH, {"--port", first.port()}, std::chrono::seconds(5));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("kiv-fsim: bind 127.0.0.1:" + first.port()), std::string::npos)
        << second.err;
}

} // namespace
} // namespace kiv
