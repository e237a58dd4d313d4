/*
 * Opens, reads and writes TCP sockets without blocking, and does its waiting for readiness in
 * poll, bounded by a Deadline. Connect and Listen walk the resolved addresses and return the first
 * socket that works, while Accept hands out further connections set up the same way. The transfer
 * methods try the system call first; SendAll and ReadExact wait only when it would block, ReadSome
 * and SendSome return at once. Each TcpSocket owns one descriptor, with -1 for none.
 */
#include "link/TcpSocket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kiv {

namespace {

// Rounded up, so that a wait never ends before its deadline.
int MillisecondsLeft(Deadline deadline) {
    // With 0.3 ms left this gives 1; cut to 0, poll would return at once and report a time-out too
    // early.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A passed deadline must give 0, because poll takes a negative time as no limit.
    return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

// Waits for `events` on fd until the deadline: true when they came.
bool WaitFor(int fd, short events, Deadline deadline) {
    // The time left is worked out anew each round, so signals that interrupt poll cannot stretch
    // the wait.
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
        // poll reports errors and hang-ups unasked, so true can also mean a broken connection; the
        // caller's next socket call finds out.
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool MakeNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Frees the list on every way out of Connect and Listen. The addrinfo nodes they walk are valid
// only while this object lives.
struct AddressList {
    addrinfo* first = nullptr;
    ~AddressList() {
        if (first != nullptr) ::freeaddrinfo(first);
    }
};

bool Resolve(const std::string& host, uint16_t port, int flags, AddressList& list,
             std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | flags;
    const std::string service = std::to_string(port);
    const int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list.first);
    // getaddrinfo returns its own codes, so the text comes from gai_strerror and not from
    // SetError.
    if (status != 0) {
        if (error) *error = host + ": " + ::gai_strerror(status);
        return false;
    }
    return true;
}

// Reads errno, so it has to run before another system call changes it, such as the close of the
// failed socket.
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

} // namespace

// The steady clock keeps a deadline right when the system time is set. One deadline can cover
// several waits.
Deadline DeadlineIn(int milliseconds) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    // Without this test, assigning a socket to itself would close its own descriptor.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void TcpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second Close harmless: the system may have given the old number to another file by
    // then.
    fd_ = -1;
}

std::optional<TcpSocket> TcpSocket::Connect(const std::string& host, uint16_t port, int timeoutMs,
                                            std::string* error) {
    // One deadline covers all addresses and counts the lookup's time: of 3000 ms, a first address
    // refused after 1000 leaves 2000 for the next.
    const Deadline deadline = DeadlineIn(timeoutMs);
    AddressList addresses;
    if (!Resolve(host, port, 0, addresses, error)) return std::nullopt;
    for (const addrinfo* a = addresses.first; a != nullptr; a = a->ai_next) {
        TcpSocket socket(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
        // Set before connect, which then returns EINPROGRESS instead of blocking for as long as
        // the system likes.
        if (!socket.valid() || !MakeNonBlocking(socket.fd())) {
            SetError(error, "socket");
            continue;
        }
        if (::connect(socket.fd(), a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                SetError(error, "connect");
                continue;
            }
            if (!WaitFor(socket.fd(), POLLOUT, deadline)) {
                if (error) *error = "connect: timed out";
                continue;
            }
            // Writable only means that the attempt has ended; SO_ERROR tells how, with 0 for
            // connected.
            int status = 0;
            socklen_t length = sizeof status;
            if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &status, &length) != 0 ||
                status != 0) {
                errno = status;
                SetError(error, "connect");
                continue;
            }
        }
        // Small commands go out at once instead of waiting for earlier bytes to be acknowledged.
        const int one = 1;
        ::setsockopt(socket.fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // The error text may still hold an earlier address's failure, so only the return value
        // tells success.
        return socket;
    }
    return std::nullopt;
}

std::optional<TcpSocket> TcpSocket::Listen(const std::string& address, uint16_t port,
                                           std::string* error) {
    AddressList addresses;
    if (!Resolve(address, port, AI_PASSIVE, addresses, error)) return std::nullopt;
    for (const addrinfo* a = addresses.first; a != nullptr; a = a->ai_next) {
        TcpSocket socket(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
        if (!socket.valid()) {
            SetError(error, "socket");
            continue;
        }
        // Has to come before bind; it lets a restarted server take its port while old connections
        // linger in TIME_WAIT.
        const int one = 1;
        ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(socket.fd(), a->ai_addr, a->ai_addrlen) != 0) {
            SetError(error, "bind " + address + ":" + std::to_string(port));
            continue;
        }
        // Room for a burst of connections (a server of 32 clients and the ones
        // coming to take a place) before the system starts dropping them.
        if (::listen(socket.fd(), 128) != 0 || !MakeNonBlocking(socket.fd())) {
            SetError(error, "listen");
            continue;
        }
        return socket;
    }
    return std::nullopt;
}

std::optional<TcpSocket> TcpSocket::Accept() {
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so it is
    // asked for here.
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return TcpSocket(fd);
}

uint16_t TcpSocket::LocalPort() const {
    // Large enough for either address family; the family then tells which layout holds the port.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return 0;
}

bool TcpSocket::SendAll(std::span<const std::byte> data, Deadline deadline) {
    // One send may take only part: if it takes 4096 of 10000 bytes, the next starts at 4096. After
    // a false return, some bytes may already be on their way.
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd_, POLLOUT, deadline)) return false;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

TcpSocket::ReadStatus TcpSocket::ReadExact(std::span<std::byte> buffer, Deadline deadline,
                                           size_t& got) {
    // Bytes counted here have left the stream even when the read stops early, so a caller that
    // goes on must keep them.
    got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::recv(fd_, buffer.data() + got, buffer.size() - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n == 0) {
            return ReadStatus::Closed;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(fd_, POLLIN, deadline)) return ReadStatus::TimedOut;
        } else if (errno != EINTR) {
            return ReadStatus::Failed;
        }
    }
    return ReadStatus::Done;
}

std::optional<size_t> TcpSocket::ReadSome(std::span<std::byte> buffer, bool& failed) {
    failed = false;
    for (;;) {
        // The buffer needs room for at least one byte, since recv may return 0 for an empty one,
        // which reads as a close.
        const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) failed = true;
        return std::nullopt;
    }
}

std::optional<size_t> TcpSocket::SendSome(std::span<const std::byte> data) {
    for (;;) {
        const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno == EINTR) continue;
        // Here 0 means a full send buffer, not a closed peer as in ReadSome; the caller offers the
        // rest again later.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return size_t{0};
        return std::nullopt;
    }
}

bool TcpSocket::WaitReadable(Deadline deadline) const {
    // poll ignores a negative descriptor and would sit out the whole time, so a closed socket is
    // answered at once.
    return fd_ >= 0 && WaitFor(fd_, POLLIN, deadline);
}

} // namespace kiv
