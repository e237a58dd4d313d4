// The transport follows the simulator chosen after it was made: each Open
// reaches the endpoint as it stands then.

#include "link/flightgear/EndpointTransport.h"

#include "link/sim/FsimServer.h"

#include <gtest/gtest.h>
#include <thread>

namespace kiv {
namespace {

TEST(EndpointTransportTest, EachOpenReachesTheEndpointChosenLast) {
    fsim::FsimServer server({}, {});
    std::string error;
    ASSERT_TRUE(server.Listen("127.0.0.1", 0, error)) << error;
    std::atomic<bool> stop{false};
    std::thread serving([&] { server.Run(stop); });

    // Nothing listens on port 1 of loopback.
    auto endpoint =
        std::make_shared<Guarded<SimEndpoint>>(SimEndpoint{"127.0.0.1", 1, SimulatorKind::Fsim});
    EndpointTransport transport(endpoint);
    EXPECT_FALSE(transport.Open());

    endpoint->Set({"127.0.0.1", server.port(), SimulatorKind::Fsim});
    EXPECT_TRUE(transport.Open());
    EXPECT_NE(transport.SimVersion(), 0);
    transport.Close();

    // FlightGear's protocol is not the substitute's: the kind is followed too.
    endpoint->Set({"127.0.0.1", server.port(), SimulatorKind::FlightGear});
    EXPECT_FALSE(transport.Open());
    transport.Close();

    stop = true;
    serving.join();
}

} // namespace
} // namespace kiv
