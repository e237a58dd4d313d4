/*
 * Binds a TCP socket to a loopback port and holds it until destruction, so the number stays
 * reserved while a test connects to it.
 */
#include "support/RefusedPort.h"

#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace kiv::test {

RefusedPort::RefusedPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The zeroed port lets the system pick a free one; getsockname, called after bind, then tells
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a loopback port");
    port_ = ntohs(address.sin_port);
}

RefusedPort::~RefusedPort() {
    ::close(fd_);
}

} // namespace kiv::test
