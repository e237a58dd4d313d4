// What a client sends to kiv-fsim's server: the input is everything said on
// one loopback connection before the client stops sending. The server must
// answer and hang up without waiting for more.

#include "FuzzSupport.h"
#include "link/FsuipcOffsets.h"
#include "link/SimProtocol.h"
#include "link/sim/FsimServer.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

namespace kiv::fuzz {

namespace {

// Sends `input` while reading what comes back, then says it is done sending
// and reads on until the server hangs up.
void Exchange(uint16_t port, std::span<const std::byte> input) {
    std::optional<TcpSocket> socket = TcpSocket::Connect("127.0.0.1", port, kNetworkWaitMs);
    KIV_FUZZ_CHECK(socket.has_value());
    const int fd = socket->fd();
    size_t sent = 0;
    bool sending = true;
    std::array<std::byte, 16384> sink;
    for (;;) {
        if (sending && sent == input.size()) {
            ::shutdown(fd, SHUT_WR);
            sending = false;
        }
        const short ready =
            PollFor(fd, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), kNetworkWaitMs);
        KIV_FUZZ_CHECK(ready != 0); // the server must not hang
        if ((ready & (POLLIN | POLLHUP | POLLERR)) != 0) {
            bool failed = false;
            const std::optional<size_t> got = socket->ReadSome(sink, failed);
            if (failed || got == size_t{0}) return;
        }
        if (sending && (ready & POLLOUT) != 0) {
            const ssize_t n = ::send(fd, input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
            if (n > 0) sent += static_cast<size_t>(n);
            // The server hung up before reading everything: nothing more to send.
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) sending = false;
        }
    }
}

SimBatch Batch() {
    SimBatch batch;
    const std::array<std::byte, 16> position{std::byte{0}, std::byte{0}, std::byte{0},
                                             std::byte{0x40}, std::byte{0x12}};
    const std::string message = "Hello from the fuzzer";
    const std::array<std::byte, 2> seconds{std::byte{5}, std::byte{0}};
    batch.AddRead(fsuipc::kServerVersionOffset, 8);
    batch.AddRead(fsuipc::kDefaultLayout.latitude, 24);
    batch.AddWrite(fsuipc::kDefaultLayout.latitude, position);
    batch.AddWrite(fsuipc::kMessageTextOffset, std::as_bytes(std::span(message)));
    batch.AddWrite(fsuipc::kMessageTimeOffset, seconds);
    batch.AddWrite(fsuipc::kPauseOffset, seconds);
    batch.AddRead(fsuipc::kTrafficHeaderOffset, fsuipc::kTrafficHeaderSize);
    return batch;
}

} // namespace

std::vector<std::string> Seeds() {
    using namespace simproto;
    SimBatch reads;
    reads.AddRead(fsuipc::kServerVersionOffset, 8);
    std::string good, wrongVersion, batchFirst;
    Append(good, EncodeHello(kProtocolVersion));
    Append(good, EncodeBatch(1, reads));
    Append(good, EncodeBatch(2, Batch()));
    Append(wrongVersion, EncodeHello(kProtocolVersion + 1));
    Append(batchFirst, EncodeBatch(1, reads));
    return {good, wrongVersion, batchFirst};
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    fsim::FsimSettings settings;
    settings.model.latitude = 47.5;
    settings.model.longitude = -122.3;
    settings.model.trafficSlots = 4;
    fsim::FsimServer server(settings, [](const std::string&) {});
    std::string error;
    KIV_FUZZ_CHECK(server.Listen("127.0.0.1", 0, error));
    std::atomic<bool> stop{false};
    std::thread runner([&] { server.Run(stop); });
    fuzz::Exchange(server.port(), fuzz::Bytes(data, size));
    stop = true;
    // A connection wakes the server from its wait, so it sees the stop at once.
    TcpSocket::Connect("127.0.0.1", server.port(), fuzz::kNetworkWaitMs);
    runner.join();
    return 0;
}
