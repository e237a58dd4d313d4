// What a simulator bridge sends back to NetworkTransport over TCP: the input
// is everything the far end says on one loopback connection before it hangs
// up. The transport opens (hello, welcome, the version words) and sends two
// batches; a batch that fails must leave its destinations as they were.

#include "FuzzSupport.h"
#include "LoopbackPeer.h"
#include "link/FsuipcOffsets.h"
#include "link/NetworkTransport.h"
#include "link/SimProtocol.h"

#include <array>
#include <cstring>
#include <thread>

namespace kiv::fuzz {

namespace {

std::vector<std::byte> Words(std::initializer_list<uint32_t> words) {
    std::vector<std::byte> bytes(words.size() * 4);
    size_t at = 0;
    for (const uint32_t word : words) {
        std::memcpy(bytes.data() + at, &word, 4);
        at += 4;
    }
    return bytes;
}

// Answers one connection with `reply`, then hangs up.
void AnswerOnce(TcpSocket& listener, std::span<const std::byte> reply) {
    TcpSocket connection = AcceptPeer(listener);
    connection.SendAll(reply, DeadlineIn(kNetworkWaitMs)); // fails when the client hung up first
    HangUpAndDrain(connection);
}

// One batch: a position read, a write and a version read, with the reads'
// destinations filled with a mark that only a successful Process replaces.
void SendBatch(NetworkTransport& transport) {
    std::array<std::byte, fsuipc::kPositionSize> position;
    std::array<std::byte, fsuipc::kVersionSize> version;
    position.fill(std::byte{0xA5});
    version.fill(std::byte{0xA5});
    const std::array<std::byte, 2> pause{std::byte{1}, std::byte{0}};
    KIV_FUZZ_CHECK(transport.QueueRead(fsuipc::kDefaultLayout.latitude, position) &&
                   transport.QueueWrite(fsuipc::kPauseOffset, pause) &&
                   transport.QueueRead(fsuipc::kServerVersionOffset, version));
    if (transport.Process()) return;
    for (const std::byte b : position) KIV_FUZZ_CHECK(b == std::byte{0xA5});
    for (const std::byte b : version) KIV_FUZZ_CHECK(b == std::byte{0xA5});
}

} // namespace

std::vector<std::string> Seeds() {
    using namespace simproto;
    const std::vector<std::byte> versions = Words({0x36000000, 0xFADE0007});
    const std::vector<std::byte> batch = Words({0x12345678, 0x0000002F, 0x36000000});
    std::string good, refused, late;
    for (std::string* seed : {&good, &refused, &late}) {
        Append(*seed, EncodeWelcome({kProtocolVersion, 0}));
        Append(*seed, EncodeResult(1, versions));
    }
    Append(good, EncodeResult(2, batch));
    Append(good, EncodeResult(3, batch));
    Append(refused, EncodeError(2, ErrorCode::Rejected, "item outside the offsets"));
    Append(refused, EncodeResult(3, batch));
    Append(late, EncodeResult(1, versions));
    Append(late, EncodeError(0, ErrorCode::Malformed, "malformed batch"));
    std::string fs6;
    Append(fs6, EncodeWelcome({kProtocolVersion, kFlagFs6Layout}));
    return {good, refused, late, fs6};
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    TcpSocket& listener = fuzz::LoopbackListener();
    std::thread peer(fuzz::AnswerOnce, std::ref(listener), fuzz::Bytes(data, size));
    {
        NetworkTimings timings;
        timings.sends = 1;
        timings.retryGapMs = 0;
        NetworkTransport transport({"127.0.0.1", listener.LocalPort()}, timings);
        if (transport.Open()) {
            fuzz::SendBatch(transport);
            fuzz::SendBatch(transport);
        }
    }
    peer.join();
    return 0;
}
