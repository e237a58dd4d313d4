/*
 * Chooses the transport class by the endpoint's kind: FlightGear has its own, and every other kind
 * gets NetworkTransport.
 */
#include "link/flightgear/MakeSimTransport.h"

#include "link/NetworkTransport.h"
#include "link/flightgear/FlightGearTransport.h"

namespace kiv {

std::unique_ptr<SimTransport> MakeSimTransport(const SimEndpoint& endpoint) {
    if (endpoint.kind == SimulatorKind::FlightGear)
        return std::make_unique<FlightGearTransport>(endpoint);
    return std::make_unique<NetworkTransport>(endpoint);
}

} // namespace kiv
