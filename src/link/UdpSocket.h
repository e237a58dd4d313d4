#pragma once
// An IPv4 UDP socket for position sharing: broadcast and address reuse,
// datagrams to and from IPv4 endpoints, and waits that always end.
// Addresses and ports are in host order throughout.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv {

struct Ipv4Endpoint {
    uint32_t address = 0; // 0: any local address
    uint16_t port = 0;    // 0: the system picks one when binding
    bool operator==(const Ipv4Endpoint&) const = default;
};

// A dotted IPv4 address ("127.0.0.1"); nothing for anything else, names included.
std::optional<uint32_t> ParseIpv4(const std::string& text);
// The addresses of this machine's interfaces; nothing when they cannot be listed.
std::optional<std::vector<uint32_t>> LocalIpv4Addresses();
bool IsLoopbackAddress(uint32_t address); // 127.0.0.0/8

class UdpSocket {
public:
    UdpSocket() = default; // not open
    static std::optional<UdpSocket> Open();
    ~UdpSocket() { Close(); }
    UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool EnableBroadcast();
    bool EnableAddressReuse();
    bool Bind(Ipv4Endpoint local);
    std::optional<Ipv4Endpoint> LocalEndpoint() const;

    // The whole datagram or nothing; `dontRoute` keeps it on directly attached networks.
    bool SendTo(std::span<const std::byte> datagram, Ipv4Endpoint to, bool dontRoute);

    enum class Wait { Readable, TimedOut, Failed };
    Wait WaitReadable(int timeoutMs) const;
    // One waiting datagram, without blocking: its full length (more than
    // `buffer` holds when it was longer; the rest is lost) and its sender.
    // Nothing when none waits or the receive failed.
    std::optional<size_t> ReceiveFrom(std::span<std::byte> buffer, Ipv4Endpoint& from);

    void Close();

private:
    explicit UdpSocket(int fd) : fd_(fd) {}
    bool SetFlag(int option);

    int fd_ = -1;
};

} // namespace kiv
