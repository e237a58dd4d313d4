/*
 * Maps the simulator setting between its profile keys and an endpoint. Reading settles the kind
 * first, because the fallback port depends on it, then host and port; writing stores the resolved
 * values, so a default becomes explicit in the profile.
 */
#include "link/SimEndpoint.h"

namespace kiv {

namespace {
constexpr const char* kViewSection = "View";
}

const char* SimulatorName(SimulatorKind kind) {
    switch (kind) {
    case SimulatorKind::Bridge: return "bridge";
    case SimulatorKind::Fsim: return "fsim";
    case SimulatorKind::FlightGear: return "flightgear";
    }
    // Reached only by a value outside the enumerators.
    return "fsim";
}

std::optional<SimulatorKind> SimulatorByName(std::string_view name) {
    // Compares against SimulatorName's own output, so the match is exact and case-sensitive and
    // both directions use one spelling.
    for (const SimulatorKind kind :
         {SimulatorKind::Bridge, SimulatorKind::Fsim, SimulatorKind::FlightGear})
        if (name == SimulatorName(kind)) return kind;
    return std::nullopt;
}

uint16_t DefaultPort(SimulatorKind kind) {
    return kind == SimulatorKind::FlightGear ? kDefaultFlightGearPort : kDefaultSimPort;
}

SimEndpoint ReadSimEndpoint(const ProfileFile& profile) {
    SimEndpoint endpoint;
    endpoint.kind = SimulatorByName(profile.GetString(kViewSection, kSimulatorKey, ""))
                        .value_or(SimulatorKind::Fsim);
    const std::string host = profile.GetString(kViewSection, kSimHostKey, "");
    if (!host.empty()) endpoint.host = host;
    const int port = profile.GetInt(kViewSection, kSimPortKey, DefaultPort(endpoint.kind));
    // The range check precedes the narrowing: 65537 cast directly would turn into port 1.
    endpoint.port =
        port >= 1 && port <= 65535 ? static_cast<uint16_t>(port) : DefaultPort(endpoint.kind);
    return endpoint;
}

bool WriteSimEndpoint(const SimEndpoint& endpoint, ProfileFile& profile) {
    profile.BeginUpdate();
    profile.WriteString(kViewSection, kSimulatorKey, SimulatorName(endpoint.kind));
    profile.WriteString(kViewSection, kSimHostKey, endpoint.host);
    profile.WriteString(kViewSection, kSimPortKey, std::to_string(endpoint.port));
    return profile.EndUpdate();
}

} // namespace kiv
