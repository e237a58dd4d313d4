#pragma once
// Where the link finds the simulator bridge: kiv.ini [View] simHost and simPort.

#include "platform/ProfileFile.h"

#include <cstdint>
#include <string>

namespace kiv {

inline constexpr const char* kSimHostKey = "simHost";
inline constexpr const char* kSimPortKey = "simPort";
inline constexpr const char* kDefaultSimHost = "127.0.0.1";
inline constexpr uint16_t kDefaultSimPort = 47748;

struct SimEndpoint {
    std::string host = kDefaultSimHost;
    uint16_t port = kDefaultSimPort;
};

// The keys of [View], each falling back to its default when absent, empty
// or (the port) outside 1..65535.
SimEndpoint ReadSimEndpoint(const ProfileFile& profile);

} // namespace kiv
