#pragma once
// A TCP connection or listening socket with time-outs on every wait, so that
// a silent peer can never hang its caller. Writes never raise SIGPIPE.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kiv {

using Deadline = std::chrono::steady_clock::time_point;
Deadline DeadlineIn(int milliseconds);

class TcpSocket {
public:
    TcpSocket() = default;
    explicit TcpSocket(int fd) : fd_(fd) {}
    ~TcpSocket() { Close(); }
    TcpSocket(TcpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Connects to host:port (a name or a numeric IPv4/IPv6 address), trying each
    // address until one answers, all within `timeoutMs`. The socket is
    // non-blocking afterwards; every wait below goes through poll.
    static std::optional<TcpSocket> Connect(const std::string& host, uint16_t port, int timeoutMs,
                                            std::string* error = nullptr);
    // Listens on address:port (port 0: the system picks one, see LocalPort).
    static std::optional<TcpSocket> Listen(const std::string& address, uint16_t port,
                                           std::string* error = nullptr);
    // A waiting connection, or nothing when none waits.
    std::optional<TcpSocket> Accept();

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    uint16_t LocalPort() const;
    void Close();

    // Sends every byte before the deadline; false on time-out or a broken connection.
    bool SendAll(std::span<const std::byte> data, Deadline deadline);

    enum class ReadStatus { Done, TimedOut, Closed, Failed };
    // Reads exactly `buffer.size()` bytes before the deadline. `got` tells how
    // many arrived when it stops early.
    ReadStatus ReadExact(std::span<std::byte> buffer, Deadline deadline, size_t& got);
    // Whatever is there now, up to buffer.size() bytes: the count, 0 when the
    // peer has closed, nothing when no bytes wait or the connection failed
    // (then `failed` is set).
    std::optional<size_t> ReadSome(std::span<std::byte> buffer, bool& failed);
    // As many of `data`'s bytes as the connection takes now, without waiting:
    // the count (0 when it takes none), or nothing when the connection failed.
    std::optional<size_t> SendSome(std::span<const std::byte> data);
    // Waits until bytes (or the peer's close) can be read; false at the deadline.
    bool WaitReadable(Deadline deadline) const;

private:
    int fd_ = -1;
};

} // namespace kiv
