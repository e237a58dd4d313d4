/*
 * Wraps one IPv4 datagram descriptor and converts between host-order endpoints and the
 * network-order sockaddr_in that the system calls take. Open makes the socket, the two Enable
 * calls set options on it, and Bind gives it a local address. WaitReadable does the waiting while
 * ReceiveFrom returns at once, so a reader calls the one and then the other. Failures come back as
 * false, Failed or nothing.
 */
#include "link/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kiv {

namespace {

sockaddr_in ToSockaddr(Ipv4Endpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

Ipv4Endpoint FromSockaddr(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

} // namespace

std::optional<uint32_t> ParseIpv4(const std::string& text) {
    in_addr address{};
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    return ntohl(address.s_addr);
}

std::optional<std::vector<uint32_t>> LocalIpv4Addresses() {
    ifaddrs* first = nullptr;
    if (::getifaddrs(&first) != 0) return std::nullopt;
    std::vector<uint32_t> addresses;
    for (const ifaddrs* item = first; item != nullptr; item = item->ifa_next) {
        // An interface can be listed without an address, so the null test has to come before the
        // family is read.
        if (item->ifa_addr == nullptr || item->ifa_addr->sa_family != AF_INET) continue;
        sockaddr_in address;
        std::memcpy(&address, item->ifa_addr, sizeof address);
        addresses.push_back(ntohl(address.sin_addr.s_addr));
    }
    ::freeifaddrs(first);
    // An empty list means that no interface has an IPv4 address, which differs from the nothing
    // returned above.
    return addresses;
}

bool IsLoopbackAddress(uint32_t address) {
    return (address >> 24) == 127;
}

std::optional<UdpSocket> UdpSocket::Open() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    return UdpSocket(fd);
}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak. The test for
        // self-assignment keeps this from closing the one being kept.
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool UdpSocket::SetFlag(int option) {
    const int on = 1;
    return ::setsockopt(fd_, SOL_SOCKET, option, &on, sizeof on) == 0;
}

bool UdpSocket::EnableBroadcast() {
    return SetFlag(SO_BROADCAST);
}

// Call it before Bind: the system looks at this option while it binds the address.
bool UdpSocket::EnableAddressReuse() {
    return SetFlag(SO_REUSEADDR);
}

bool UdpSocket::Bind(Ipv4Endpoint local) {
    const sockaddr_in address = ToSockaddr(local);
    return ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::optional<Ipv4Endpoint> UdpSocket::LocalEndpoint() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return std::nullopt;
    return FromSockaddr(address);
}

bool UdpSocket::SendTo(std::span<const std::byte> datagram, Ipv4Endpoint to, bool dontRoute) {
    const sockaddr_in address = ToSockaddr(to);
    const int flags = MSG_NOSIGNAL | (dontRoute ? MSG_DONTROUTE : 0);
    const ssize_t sent = ::sendto(fd_, datagram.data(), datagram.size(), flags,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // An error gives -1, which equals no datagram size. An empty datagram sends 0 bytes and counts
    // as sent.
    return sent == static_cast<ssize_t>(datagram.size());
}

UdpSocket::Wait UdpSocket::WaitReadable(int timeoutMs) const {
    // poll rather than select: select cannot watch a descriptor numbered 1024 or above.
    pollfd entry{fd_, POLLIN, 0};
    const int ready = ::poll(&entry, 1, timeoutMs);
    // A pending socket error counts as readable: the receive reports and clears it.
    if (ready > 0) return (entry.revents & POLLNVAL) != 0 ? Wait::Failed : Wait::Readable;
    // A signal ends the wait early and is reported as a time-out, so TimedOut does not prove that
    // the full time has passed.
    if (ready == 0 || errno == EINTR) return Wait::TimedOut;
    return Wait::Failed;
}

std::optional<size_t> UdpSocket::ReceiveFrom(std::span<std::byte> buffer, Ipv4Endpoint& from) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // MSG_TRUNC: the datagram's real length, so an overlong one cannot pass for a short one.
    const ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC,
                                   reinterpret_cast<sockaddr*>(&address), &length);
    // `from` is left as it was here. An empty datagram is not this case: it returns a count of 0.
    if (got < 0) return std::nullopt;
    from = address.sin_family == AF_INET ? FromSockaddr(address) : Ipv4Endpoint{};
    return static_cast<size_t>(got);
}

void UdpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second Close, or the destructor after it, do nothing instead of closing a number the
    // system may have given out again.
    fd_ = -1;
}

} // namespace kiv
