/*
 * Runs the simulator server on its own thread and checks it from the client's side over loopback.
 * Well-behaved clients use the normal link: they queue requests or writes, exchange them with one
 * ProcessAndDecode and read the decoded state. Clients that break the protocol, sit idle or leave
 * answers unread write their frames by hand, and a normal link must still get the right values
 * beside them. The model starts paused except in the flight test, so the same fixed state can be
 * expected each time.
 */
#include "link/sim/FsimServer.h"

#include "link/FlightSimLink.h"
#include "link/NetworkTransport.h"
#include "link/SimProtocol.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace kiv::fsim {
namespace {

// The server on its own thread on a loopback port of the system's choosing.
class RunningServer {
public:
    explicit RunningServer(const FsimSettings& settings)
        : server_(settings, [this](const std::string& line) {
              // The server reports from its own thread while the test may be reading the lines.
              std::lock_guard lock(mutex_);
              lines_.push_back(line);
          }) {
        std::string error;
        if (!server_.Listen("127.0.0.1", 0, error)) throw std::runtime_error(error);
        // Started last, when the port is bound and the members that the thread and the callback
        // use have been constructed.
        thread_ = std::thread([this] { server_.Run(stop_); });
    }
    ~RunningServer() {
        stop_ = true;
        // Joined here because the lines and their mutex are destroyed before the server, and a
        // late report would otherwise use them.
        thread_.join();
    }

    SimEndpoint endpoint() const { return {"127.0.0.1", server_.port()}; }
    std::unique_ptr<SimTransport> Transport() const {
        return std::make_unique<NetworkTransport>(endpoint());
    }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    FsimServer server_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::thread thread_;
};

FsimSettings Paused() {
    FsimSettings settings;
    settings.model.latitude = 35.5;
    settings.model.longitude = 139.75;
    settings.model.heading = 200;
    settings.model.altitude = 12000;
    settings.model.groundSpeed = 250;
    settings.model.magVar = 7;
    settings.model.trafficSlots = 4;
    settings.model.paused = true;
    return settings;
}

// Seven requests share one exchange, and own() is read only after it. A failed ASSERT leaves this
// helper but not the calling test.
void ExpectPausedState(CFlightSimLink& link) {
    ASSERT_TRUE(link.RequestLatitude() && link.RequestLongitude() && link.RequestAltitude() &&
                link.RequestHeading() && link.RequestGroundSpeed() && link.RequestMagVar() &&
                link.RequestPause());
    ASSERT_TRUE(link.ProcessAndDecode());
    EXPECT_NEAR(link.own().latitude, 35.5, 1e-9);
    EXPECT_NEAR(link.own().longitude, 139.75, 1e-9);
    EXPECT_NEAR(link.own().altitude, 12000, 1e-6);
    EXPECT_NEAR(link.own().heading, 200, 1e-6);
    EXPECT_NEAR(link.own().groundSpeed, 250, 1e-3);
    // Wider than the others, as the value comes in steps of 360/65536 degrees: 7 degrees are
    // 1274.31 steps, and 1274 steps give 6.9983.
    EXPECT_NEAR(link.own().magVar, 7, 0.01);
    EXPECT_TRUE(link.own().paused);
}

TEST(FsimServer, AnswersTheLinkInEitherLayout) {
    for (bool fs6 : {false, true}) {
        FsimSettings settings = Paused();
        settings.fs6Layout = fs6;
        RunningServer server(settings);
        CFlightSimLink link(server.Transport());
        // Asked before Connect. The transport was given only an address and a port, so the link
        // must have learned the layout from the server by now.
        EXPECT_EQ(link.UsesFs6Layout(), fs6);
        ASSERT_TRUE(link.Connect());
        ExpectPausedState(link);

        ASSERT_TRUE(link.RequestTraffic());
        ASSERT_TRUE(link.ProcessAndDecode());
        EXPECT_EQ(link.TrafficSlotCount(), 4);
        // Slots count from 0, so slot 3 is the last of four.
        EXPECT_EQ(link.Traffic(3).callsign, "KIV104");
        // A slot read for the first time counts as changed.
        EXPECT_TRUE(link.TrafficSlotChanged(3));
        link.Disconnect();
    }
}

TEST(FsimServer, ShowsWhatTheSimulatorWouldShow) {
    RunningServer server(Paused());
    CFlightSimLink link(server.Transport());
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(link.WritePause(false) && link.ProcessAndDecode());
    // Writes in one batch are reported together: latitude and longitude give one line, and so do
    // the three autopilot writes below.
    ASSERT_TRUE(link.WriteLatitude(-1.25) && link.WriteLongitude(2.5) &&
                link.ShowMessage("Hello, sim", -5) && link.ProcessAndDecode());
    ASSERT_TRUE(link.WriteApMaster() && link.WriteApHeadingHold() && link.WriteApHeading(90) &&
                link.ProcessAndDecode());
    // Read without waiting, so the server must have reported a batch before its answer arrives.
    // The list must match exactly: the flight after the pause ends adds no line of its own.
    EXPECT_EQ(server.lines(),
              (std::vector<std::string>{
                  "running", "moved to -1.250000 2.500000", "message (-5 s): Hello, sim",
                  "autopilot master on, heading hold on at 90 mag, altitude hold off at 0 ft"}));
}

TEST(FsimServer, TheModelFliesOnBetweenBatches) {
    FsimSettings settings = Paused();
    settings.model.paused = false;
    settings.model.heading = 90;
    settings.model.groundSpeed = 1800; // half a nautical mile a second
    RunningServer server(settings);
    CFlightSimLink link(server.Transport());
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(link.RequestLongitude() && link.ProcessAndDecode());
    const double before = link.own().longitude;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(link.RequestLongitude() && link.ProcessAndDecode());
    // In 300 ms the aircraft covers 0.15 nm eastward. The test asks for 0.1 nm, which is 0.1/60
    // degrees of latitude and, divided by the cosine of 35.5 degrees, about 0.00205 degrees of
    // longitude.
    EXPECT_GT(link.own().longitude, before + 0.1 / 60 / std::cos(35.5 * 0.01745329252));
}

// A client that speaks the protocol by hand, to say what the link never would.
struct RawClient {
    explicit RawClient(const SimEndpoint& endpoint)
        : socket(*TcpSocket::Connect(endpoint.host, endpoint.port, 1000)) {}

    void Send(const std::vector<std::byte>& frame) {
        ASSERT_TRUE(socket.SendAll(frame, DeadlineIn(1000)));
    }
    // The next frame's body, or nothing when the server hung up or said nothing.
    std::optional<std::vector<std::byte>> Receive() {
        // A frame is a length of four bytes followed by a body of that many bytes.
        std::array<std::byte, 4> prefix;
        size_t got = 0;
        if (socket.ReadExact(prefix, DeadlineIn(1000), got) != TcpSocket::ReadStatus::Done)
            return std::nullopt;
        const std::optional<uint32_t> length = simproto::DecodeLength(prefix);
        if (!length) return std::nullopt;
        std::vector<std::byte> body(*length);
        if (socket.ReadExact(body, DeadlineIn(1000), got) != TcpSocket::ReadStatus::Done)
            return std::nullopt;
        return body;
    }
    // True only for a closed connection; a timeout gives false. An unread byte also gives false,
    // so the error reply has to be received first.
    bool HungUp() {
        std::array<std::byte, 1> byte;
        size_t got = 0;
        return socket.ReadExact(byte, DeadlineIn(1000), got) == TcpSocket::ReadStatus::Closed;
    }
    std::optional<simproto::ErrorCode> ErrorReceived() {
        const std::optional<std::vector<std::byte>> body = Receive();
        if (!body) return std::nullopt;
        const std::optional<simproto::ErrorReply> error = simproto::DecodeError(ByteReader(*body));
        if (!error) return std::nullopt;
        return error->code;
    }

    TcpSocket socket;
};

TEST(FsimServer, BadClientsAreToldAndDroppedWhileOthersAreServed) {
    RunningServer server(Paused());
    CFlightSimLink link(server.Transport());
    ASSERT_TRUE(link.Connect());

    RawClient oversized(server.endpoint());
    // A length of 4294967295 in either byte order. No body follows, so the server has to refuse on
    // the prefix alone.
    oversized.Send({std::byte{0xFF}, std::byte{0xFF}, std::byte{0xFF}, std::byte{0xFF}});
    EXPECT_EQ(oversized.ErrorReceived(), simproto::ErrorCode::Malformed);
    EXPECT_TRUE(oversized.HungUp());

    RawClient noHello(server.endpoint());
    SimBatch batch;
    // The batch itself is valid; only the greeting before it is missing.
    ASSERT_TRUE(batch.AddRead(0x0262, 2));
    noHello.Send(simproto::EncodeBatch(1, batch));
    EXPECT_EQ(noHello.ErrorReceived(), simproto::ErrorCode::Malformed);
    EXPECT_TRUE(noHello.HungUp());

    RawClient future(server.endpoint());
    future.Send(simproto::EncodeHello(2));
    EXPECT_EQ(future.ErrorReceived(), simproto::ErrorCode::Version);
    EXPECT_TRUE(future.HungUp());

    RawClient outside(server.endpoint());
    outside.Send(simproto::EncodeHello(simproto::kProtocolVersion));
    ASSERT_TRUE(outside.Receive());
    std::vector<std::byte> frame = simproto::EncodeBatch(5, batch);
    const uint32_t offset = 0xFFFF; // 2 bytes from 0xFFFF leave the offset space
    // Skips the 4 bytes of the length and 13 of the body to reach the first item's offset. Only
    // the encoded frame is altered, so the batch can be sent again unchanged below.
    std::memcpy(frame.data() + 4 + 13, &offset, 4);
    outside.Send(frame);
    EXPECT_EQ(outside.ErrorReceived(), simproto::ErrorCode::Rejected);
    outside.Send(simproto::EncodeBatch(6, batch));
    const std::optional<std::vector<std::byte>> body = outside.Receive();
    ASSERT_TRUE(body) << "a refused batch keeps the connection";
    EXPECT_EQ(simproto::DecodeResult(ByteReader(*body))->data.size(), 2u);

    // The link connected before all the bad clients, and its connection must have survived them.
    ExpectPausedState(link);
}

TEST(FsimServer, IdleConnectionsCannotLockANewClientOut) {
    RunningServer server(Paused());
    // Every place taken: some never say a word, some greet and send an empty
    // batch, as a client that keeps its place alive would.
    std::vector<std::unique_ptr<RawClient>> idle;
    // The clients stay in the vector, so their connections remain open on this side while the
    // links below try to get in.
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<RawClient>(server.endpoint()));
        if (i % 2 == 0) continue;
        idle.back()->Send(simproto::EncodeHello(simproto::kProtocolVersion));
        ASSERT_TRUE(idle.back()->Receive());
        idle.back()->Send(simproto::EncodeBatch(1, SimBatch()));
        ASSERT_TRUE(idle.back()->Receive());
    }
    for (int round = 0; round < 3; ++round) {
        CFlightSimLink link(server.Transport());
        ASSERT_TRUE(link.Connect()) << round;
        ExpectPausedState(link);
    }
}

TEST(FsimServer, ClientsThatNeverReadTheirAnswersHoldNobodyUp) {
    RunningServer server(Paused());
    SimBatch large;
    // Seven reads of 4096 bytes make a small request with a large answer.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(large.AddRead(0x0560, 0x1000));
    const std::vector<std::byte> frame = simproto::EncodeBatch(1, large);
    std::vector<std::unique_ptr<RawClient>> deaf;
    for (int i = 0; i < 8; ++i) {
        deaf.push_back(std::make_unique<RawClient>(server.endpoint()));
        RawClient& client = *deaf.back();
        // A small receive buffer fills quickly, so the unread answers soon pile up on the server's
        // side.
        const int small = 4096;
        ::setsockopt(client.socket.fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        client.Send(simproto::EncodeHello(simproto::kProtocolVersion));
        // Batches whose answers (28 KiB each) are never read, until the server
        // stops taking them: a second's worth at most.
        const Deadline until = DeadlineIn(1000);
        // A send that fails within 100 ms means the server has stopped reading. The last frame may
        // have gone out only in part, so the client is merely kept open afterwards.
        while (std::chrono::steady_clock::now() < until &&
               client.socket.SendAll(frame, DeadlineIn(100))) {
        }
    }
    // Each round connects anew while all eight deaf clients are still held open.
    for (int round = 0; round < 3; ++round) {
        CFlightSimLink link(server.Transport());
        ASSERT_TRUE(link.Connect()) << round;
        ExpectPausedState(link);
    }
}

} // namespace
} // namespace kiv::fsim
