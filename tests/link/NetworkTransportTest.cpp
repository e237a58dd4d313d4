/*
 * Runs the TCP client side of the simulator link against a scripted server on loopback and checks
 * what it accepts, how long it waits and when it gives a connection up. ScriptedPeer serves on a
 * thread of its own and asks a handler for the reply to each frame, numbered from 0 within a
 * connection. Open() uses frames 0 and 1, the hello and the versions batch, so most handlers let
 * Simulator answer those and misbehave from frame 2, the test's own first batch. The outcome is
 * read from the return value, from whether the 0xAA buffer changed, and from the peer's frame
 * counts.
 */
#include "link/NetworkTransport.h"

#include "link/SimProtocol.h"
#include "link/TcpSocket.h"
#include "support/RefusedPort.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kiv {
namespace {

using Bytes = std::vector<std::byte>;
using Clock = std::chrono::steady_clock;

// Reply{} keeps the connection open in silence, {{}, true} hangs up without a word, and bytes with
// `close` set go out before the hang-up.
struct Reply {
    Bytes bytes;        // sent as they are; empty: say nothing
    bool close = false; // then hang up
};

// A loopback peer that hands every frame it receives to the test's handler
// and sends back what the handler returns. One connection at a time.
class ScriptedPeer {
public:
    using Handler = std::function<Reply(const Bytes& body, int frame)>;

    // Port 0 takes any free port, which port() then reports. The thread starts last, since Serve()
    // uses the listener at once.
    explicit ScriptedPeer(Handler handler) : handler_(std::move(handler)) {
        listener_ = *TcpSocket::Listen("127.0.0.1", 0);
        thread_ = std::thread([this] { Serve(); });
    }
    // Serve() looks at the flag about every 5 ms while nobody is connected and every 20 ms while
    // waiting for a frame. Joining here keeps the members alive until it is done; what the handler
    // captured must outlive the peer too.
    ~ScriptedPeer() {
        stop_ = true;
        thread_.join();
    }

    uint16_t port() const { return listener_.LocalPort(); }
    // Counted on the serving thread and read from the test's, hence atomic. The totals run across
    // connections, unlike the number given to the handler.
    int frames() const { return frames_; }
    int batchFrames() const { return batchFrames_; }

private:
    void Serve() {
        while (!stop_) {
            std::optional<TcpSocket> connection = listener_.Accept();
            if (!connection) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            // Starts again with each connection, so frame 0 is the first frame of that connection.
            int frame = 0;
            while (!stop_) {
                std::array<std::byte, 4> prefix;
                size_t got = 0;
                const auto status = connection->ReadExact(prefix, DeadlineIn(20), got);
                // Nothing came within 20 ms: go round and look at stop_ again. A timeout with one
                // to three bytes read ends the connection instead, as those bytes would be missing
                // from the next prefix.
                if (status == TcpSocket::ReadStatus::TimedOut && got == 0) continue;
                if (status != TcpSocket::ReadStatus::Done) break;
                uint32_t length;
                std::memcpy(&length, prefix.data(), 4);
                Bytes body(length);
                if (connection->ReadExact(body, DeadlineIn(1000), got) !=
                    TcpSocket::ReadStatus::Done)
                    break;
                // Counted before the handler runs, so a frame that gets no answer counts as well.
                ++frames_;
                // The first byte of a body is its kind, and 3 marks a batch.
                if (!body.empty() && body[0] == std::byte{3}) ++batchFrames_;
                const Reply reply = handler_(body, frame++);
                if (!reply.bytes.empty()) connection->SendAll(reply.bytes, DeadlineIn(1000));
                // Leaving the inner loop ends the scope of `connection`, which closes it.
                if (reply.close) break;
            }
        }
    }

    Handler handler_;
    TcpSocket listener_;
    std::atomic<bool> stop_{false};
    std::atomic<int> frames_{0};
    std::atomic<int> batchFrames_{0};
    std::thread thread_;
};

// A well-behaved simulator: welcome, then every read answered from `memory`.
struct Simulator {
    uint32_t serverVersion = 0x36000000;
    uint32_t simWord = 0xFADE0007;
    uint32_t flags = 0;
    uint16_t pause = 0x0101;

    // Tries the body as a hello, then as a batch, and hangs up on anything else. The sequence is
    // echoed so that the client can match the answer to its question.
    Reply Answer(const Bytes& body) const {
        const ByteReader reader(body);
        if (simproto::DecodeHello(reader))
            return {simproto::EncodeWelcome({simproto::kProtocolVersion, flags})};
        const simproto::BatchDecoding batch = simproto::DecodeBatch(reader);
        if (!batch.request) return {{}, true};
        // Zero-filled and as large as the whole offset space, so no read that a batch accepts runs
        // past its end. It is built anew for each frame: writes are not kept.
        Bytes memory(0x10000);
        std::memcpy(memory.data() + 0x3304, &serverVersion, 4);
        std::memcpy(memory.data() + 0x3308, &simWord, 4);
        std::memcpy(memory.data() + 0x0262, &pause, 2);
        Bytes data;
        // Joins the read items in the order queued, without headers between them; write items add
        // nothing to the answer.
        for (const BatchItem& item : batch.request->batch.items())
            if (item.op == BatchOp::Read)
                data.insert(data.end(), memory.begin() + item.offset,
                            memory.begin() + item.offset + item.size);
        return {simproto::EncodeResult(batch.sequence, data)};
    }
};

// For batch bodies only: the four bytes after the kind are read without checking the size.
uint32_t SequenceOf(const Bytes& body) {
    uint32_t sequence;
    std::memcpy(&sequence, body.data() + 1, 4);
    return sequence;
}

// The last three are what the silent-peer test reckons with: 40 ms for an answer, nine sends, 10
// ms between them, which makes 9 * 40 + 8 * 10 = 440 ms before giving up.
constexpr NetworkTimings kQuick{500, 40, 9, 10};

NetworkTransport To(const ScriptedPeer& peer) {
    return NetworkTransport({"127.0.0.1", peer.port()}, kQuick);
}

// Reads the pause word into a buffer that starts as 0xAA 0xAA.
struct PauseRead {
    std::array<std::byte, 2> value{std::byte{0xAA}, std::byte{0xAA}};
    // The answer is written into `value` during Process(), so this object must stay in place until
    // then.
    bool Run(NetworkTransport& transport) {
        return transport.QueueRead(0x0262, value) && transport.Process();
    }
    // The simulator's answer is 0x01 0x01, so even one byte filled in from a bad reply would show.
    bool untouched() const { return value[0] == std::byte{0xAA} && value[1] == std::byte{0xAA}; }
};

TEST(NetworkTransport, OpenChecksTheServerAndSimulatorVersions) {
    struct Case {
        uint32_t server;
        uint32_t sim;
        bool opens;
    };
    // The first pair sets the lowest server version that passes, 0x19980005. The third case has a
    // good server but lacks 0xFADE in the upper half of the simulator word.
    for (auto [server, sim, opens] :
         {Case{0x19980005, 0xFADE0006, true}, Case{0x19980004, 0xFADE0006, false},
          Case{0x36000000, 0x00000007, false}, Case{0x36000000, 0xFADE0009, true}}) {
        // Declared before the peer, so that it is destroyed after the peer's thread has ended.
        const Simulator simulator{server, sim};
        ScriptedPeer peer([&simulator](const Bytes& body, int) { return simulator.Answer(body); });
        NetworkTransport transport = To(peer);
        EXPECT_EQ(transport.Open(), opens) << std::hex << server << " " << sim;
        // The lower half of the word is the version: 0xFADE0006 gives 6. After a refusal it reads
        // 0.
        EXPECT_EQ(transport.SimVersion(), opens ? (sim & 0xFFFF) : 0u);
        PauseRead read;
        EXPECT_EQ(read.Run(transport), opens) << "a refused server is not kept open";
    }
}

TEST(NetworkTransport, TheWelcomeSaysWhetherTheFs6OffsetsApply) {
    for (uint32_t flags : {0u, simproto::kFlagFs6Layout}) {
        const Simulator simulator{0x36000000, 0xFADE0007, flags};
        ScriptedPeer peer([&simulator](const Bytes& body, int) { return simulator.Answer(body); });
        NetworkTransport transport = To(peer);
        // Asked without Open(), so the call has to get the welcome by itself.
        EXPECT_EQ(transport.FindFs6Window(), flags != 0);
    }
}

TEST(NetworkTransport, NobodyListeningFailsAtOnce) {
    const test::RefusedPort refused;
    NetworkTransport transport({"127.0.0.1", refused.port()}, kQuick);
    const auto start = Clock::now();
    EXPECT_FALSE(transport.FindFs6Window());
    EXPECT_FALSE(transport.Open());
    // The limit covers both attempts together: a refused connection must not be waited on.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000));
    PauseRead read;
    EXPECT_FALSE(read.Run(transport));
}

TEST(NetworkTransport, ASilentPeerIsSentTheBatchNineTimesThenDropped) {
    const Simulator simulator;
    ScriptedPeer peer([&simulator](const Bytes& body, int frame) {
        return frame < 2 ? simulator.Answer(body) : Reply{}; // open, then silence
    });
    NetworkTransport transport = To(peer);
    ASSERT_TRUE(transport.Open());
    PauseRead read;
    const auto start = Clock::now();
    EXPECT_FALSE(read.Run(transport));
    const auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(9 * 40 + 8 * 10));
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_TRUE(read.untouched());
    // The versions batch and nine sends of ours; none after the transport gave up.
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    // The peer's thread may still be counting the last send when the client gives up, so the count
    // is polled.
    while (peer.batchFrames() < 10 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(peer.batchFrames(), 10);
    // The second batch fails without a frame being sent, so the dropped connection is not quietly
    // opened again.
    EXPECT_FALSE(read.Run(transport));
    EXPECT_EQ(peer.batchFrames(), 10);
}

TEST(NetworkTransport, ASilentHelloFailsWithinTheReplyTime) {
    ScriptedPeer peer([](const Bytes&, int) { return Reply{}; });
    NetworkTransport transport = To(peer);
    const auto start = Clock::now();
    EXPECT_FALSE(transport.Open());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000))
        << "the default reply time is 2 s";
}

TEST(NetworkTransport, AnswersToEarlierSendsAreSkipped) {
    const Simulator simulator;
    ScriptedPeer peer([&simulator](const Bytes& body, int frame) {
        Reply reply = simulator.Answer(body);
        if (frame < 2) return reply;
        // An answer to an older sequence first, with other data, then the real one.
        const uint32_t sequence = SequenceOf(body);
        // Both answers hold two bytes, as asked, so only the sequence tells them apart. Taking the
        // old one would leave 2 in the second byte instead of 1.
        const Bytes stale = simproto::EncodeResult(sequence - 1, Bytes{std::byte{1}, std::byte{2}});
        reply.bytes.insert(reply.bytes.begin(), stale.begin(), stale.end());
        return reply;
    });
    NetworkTransport transport = To(peer);
    ASSERT_TRUE(transport.Open());
    PauseRead read;
    EXPECT_TRUE(read.Run(transport));
    EXPECT_EQ(read.value[0], std::byte{1});
    EXPECT_EQ(read.value[1], std::byte{1}) << "the answer with this batch's sequence";
}

// Replies that must not be trusted: each ends the connection, fills nothing.
TEST(NetworkTransport, MalformedRepliesFailTheBatchAndEndTheConnection) {
    // Puts any length before any body, so that the two can disagree.
    const auto withLength = [](uint32_t length, Bytes body) {
        Bytes frame(4);
        std::memcpy(frame.data(), &length, 4);
        frame.insert(frame.end(), body.begin(), body.end());
        return frame;
    };
    // Each entry builds a reply from the sequence of the batch it answers. The read asks for two
    // bytes, so results with one and three are wrong although their frames are well-formed.
    const std::vector<std::pair<std::string, std::function<Reply(uint32_t)>>> cases = {
        {"too little data", [](uint32_t s) { return Reply{simproto::EncodeResult(s, Bytes(1))}; }},
        {"too much data", [](uint32_t s) { return Reply{simproto::EncodeResult(s, Bytes(3))}; }},
        {"zero length", [&](uint32_t) { return Reply{withLength(0, {})}; }},
        {"oversized length", [&](uint32_t) { return Reply{withLength(0x00100000, Bytes(8))}; }},
        {"unknown kind", [&](uint32_t) { return Reply{withLength(1, {std::byte{99}})}; }},
        {"a welcome instead",
         [](uint32_t) {
             return Reply{simproto::EncodeWelcome({1, 0})};
         }},
        {"cut off half-way",
         [&](uint32_t) {
             // Promises 20 bytes, sends five and closes, so the client's read ends in the middle
             // of a body.
             return Reply{withLength(20, Bytes(5, std::byte{4})), true};
         }},
        {"hang up",
         [](uint32_t) {
             return Reply{{}, true};
         }},
        {"malformed error frame", [&](uint32_t s) {
             // Nine bytes: the kind, four of sequence, two of error code, two of text length. Only
             // the last field is false.
             Bytes body{std::byte{5}};
             body.resize(9);
             std::memcpy(body.data() + 1, &s, 4);
             body[5] = std::byte{3};
             body[7] = std::byte{50}; // text length 50, no text
             return Reply{withLength(9, body)};
         }}};
    for (const auto& [name, badReply] : cases) {
        const Simulator simulator;
        const std::function<Reply(uint32_t)>& reply = badReply; // lambdas cannot capture bindings
        ScriptedPeer peer([&](const Bytes& body, int frame) {
            return frame < 2 ? simulator.Answer(body) : reply(SequenceOf(body));
        });
        NetworkTransport transport = To(peer);
        ASSERT_TRUE(transport.Open()) << name;
        PauseRead read;
        EXPECT_FALSE(read.Run(transport)) << name;
        EXPECT_TRUE(read.untouched()) << name;
        const int frames = peer.frames();
        EXPECT_FALSE(read.Run(transport)) << name << ": the connection is gone";
        // Gives the peer's thread time to count a frame, should one have been sent after all.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(peer.frames(), frames) << name;
    }
}

TEST(NetworkTransport, ARefusedBatchKeepsTheConnection) {
    const Simulator simulator;
    ScriptedPeer peer([&simulator](const Bytes& body, int frame) {
        // Frame 2 is the first read after Open(). The error carries its sequence, so the client
        // takes it as the answer to this batch.
        if (frame == 2)
            return Reply{
                simproto::EncodeError(SequenceOf(body), simproto::ErrorCode::Rejected, "outside")};
        return simulator.Answer(body);
    });
    NetworkTransport transport = To(peer);
    ASSERT_TRUE(transport.Open());
    PauseRead refused;
    EXPECT_FALSE(refused.Run(transport));
    EXPECT_TRUE(refused.untouched());
    PauseRead read;
    EXPECT_TRUE(read.Run(transport));
    EXPECT_EQ(read.value[0], std::byte{1});
    // The versions batch, the refused one and the second read. A retry or a new connection would
    // have added to these.
    EXPECT_EQ(peer.batchFrames(), 3) << "a refusal is not retried";
}

} // namespace
} // namespace kiv
