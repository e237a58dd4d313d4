#include "link/SimEndpoint.h"

namespace kiv {

namespace {
constexpr const char* kViewSection = "View";
}

SimEndpoint ReadSimEndpoint(const ProfileFile& profile) {
    SimEndpoint endpoint;
    const std::string host = profile.GetString(kViewSection, kSimHostKey, "");
    if (!host.empty()) endpoint.host = host;
    const int port = profile.GetInt(kViewSection, kSimPortKey, kDefaultSimPort);
    if (port >= 1 && port <= 65535) endpoint.port = static_cast<uint16_t>(port);
    return endpoint;
}

} // namespace kiv
