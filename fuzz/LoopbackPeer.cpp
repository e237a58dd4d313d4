/*
 * Plays the server side of a connection, with every wait bounded by PollFor, so a client that
 * fails to connect or goes silent without closing ends in Fail instead of a hang.
 */
#include "LoopbackPeer.h"

#include "FuzzSupport.h"

#include <array>
#include <poll.h>
#include <sys/socket.h>

namespace kiv::fuzz {

TcpSocket& LoopbackListener() {
    static TcpSocket listener = *TcpSocket::Listen("127.0.0.1", 0);
    return listener;
}

TcpSocket AcceptPeer(TcpSocket& listener) {
    KIV_FUZZ_CHECK(PollFor(listener.fd(), POLLIN, kNetworkWaitMs) != 0);
    std::optional<TcpSocket> connection = listener.Accept();
    KIV_FUZZ_CHECK(connection.has_value());
    return std::move(*connection);
}

void HangUpAndDrain(TcpSocket& connection) {
    ::shutdown(connection.fd(), SHUT_WR);
    // What the client still sends is dropped; a failed read ends the drain just as a close does.
    std::array<std::byte, 4096> sink;
    for (;;) {
        KIV_FUZZ_CHECK(PollFor(connection.fd(), POLLIN, kNetworkWaitMs) !=
                       0); // the client must not hang
        bool failed = false;
        const std::optional<size_t> got = connection.ReadSome(sink, failed);
        if (failed || got == size_t{0}) return;
    }
}

} // namespace kiv::fuzz
