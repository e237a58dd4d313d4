#pragma once
// Where the link finds the simulator and which kind it is: kiv.ini [View]
// simulator ("bridge", the FSUIPC bridge; "fsim", the simulator substitute;
// "flightgear", FlightGear's property server), simHost and simPort.

#include "platform/ProfileFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiv {

inline constexpr const char* kSimHostKey = "simHost";
inline constexpr const char* kSimPortKey = "simPort";
inline constexpr const char* kDefaultSimHost = "127.0.0.1";
inline constexpr const char* kSimulatorKey = "simulator";
inline constexpr uint16_t kDefaultSimPort = 47748;
inline constexpr uint16_t kDefaultFlightGearPort = 5401; // fgfs --telnet=5401

enum class SimulatorKind { Bridge, Fsim, FlightGear };

struct SimEndpoint {
    std::string host = kDefaultSimHost;
    uint16_t port = kDefaultSimPort;
    SimulatorKind kind = SimulatorKind::Fsim;
};

// The kiv.ini and command-line names of the kinds, and back (nothing for
// any other name).
const char* SimulatorName(SimulatorKind kind);
std::optional<SimulatorKind> SimulatorByName(std::string_view name);
uint16_t DefaultPort(SimulatorKind kind);

// The keys of [View], each falling back to its default when absent, empty
// or (the port) outside 1..65535; the port's default is the kind's.
SimEndpoint ReadSimEndpoint(const ProfileFile& profile);
// All three keys; false when kiv.ini could not be written.
bool WriteSimEndpoint(const SimEndpoint& endpoint, ProfileFile& profile);

} // namespace kiv
