#pragma once
// A loopback port where nothing listens: a socket bound to it and never put
// to listening, so that every connection to it is refused at once.

#include <cstdint>
#include <string>

namespace kiv::test {

class RefusedPort {
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    uint16_t port() const { return port_; }
    std::string text() const { return std::to_string(port_); }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

} // namespace kiv::test
