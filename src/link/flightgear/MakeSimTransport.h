#pragma once
// The transport for the simulator kiv.ini (or the command line) names: our
// network protocol for the FSUIPC bridge and the simulator substitute,
// FlightGear's property server for FlightGear.

#include "link/SimEndpoint.h"
#include "link/SimTransport.h"

#include <memory>

namespace kiv {

std::unique_ptr<SimTransport> MakeSimTransport(const SimEndpoint& endpoint);

} // namespace kiv
