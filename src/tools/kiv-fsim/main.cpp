// kiv-fsim: a stand-in for the simulator and its offsets bridge, for trying
// Kiv's link without a simulator and for the tests. It answers every offset
// the link uses from a small flight model, on loopback unless told otherwise.

#include "FiniteRange.h"
#include "link/SimEndpoint.h"
#include "link/sim/FsimServer.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// Set by the signal handler and handed to the server's Run, the only link between the two.
std::atomic<bool> g_stop{false};

// Only stores the flag: little else, and neither printf nor locking, is allowed inside a signal
// handler.
void OnSignal(int) {
    g_stop.store(true);
}

// The flush matters when stdout is a pipe, which is fully buffered: a script waiting for the
// listening line would otherwise not see it.
void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    kiv::fsim::FsimSettings settings;
    // A reference, so the options below write straight into the settings the server is built from
    // after parsing.
    kiv::fsim::FlightModelSettings& model = settings.model;
    std::string address = kiv::fsim::kDefaultBindAddress;
    uint16_t port = kiv::kDefaultSimPort;

    CLI::App app{"kiv-fsim - a simulator substitute that answers Kiv's link.\n"
                 "It flies the autopilot heading and altitude it is given, honours pause and "
                 "position writes, prints the simulator's messages and moves AI traffic. "
                 "Stop it with Ctrl-C."};
    // Must precede the add_option calls, since only options added later inherit it; the help then
    // shows each variable's initial value as the default.
    app.option_defaults()->always_capture_default();
    app.add_option("--port", port,
                   "TCP port to listen on (0: any free port; the line "
                   "\"kiv-fsim listening on ADDRESS:PORT\" tells which)");
    app.add_option("--bind", address, "address to listen on");
    app.add_option("--lat", model.latitude, "start latitude, degrees north positive")
        ->check(kiv::tool::FiniteRange(-89.9, 89.9));
    app.add_option("--lon", model.longitude, "start longitude, degrees east positive")
        ->check(kiv::tool::FiniteRange(-180.0, 180.0));
    app.add_option("--heading", model.heading, "start heading, degrees true")
        ->check(kiv::tool::FiniteRange(0.0, 360.0));
    app.add_option("--altitude", model.altitude, "start altitude, feet")
        ->check(kiv::tool::FiniteRange(-2000.0, 100000.0));
    app.add_option("--speed", model.groundSpeed, "ground speed, knots")
        ->check(kiv::tool::FiniteRange(0.0, 2000.0));
    app.add_option("--traffic", model.trafficSlots, "number of AI traffic slots")
        ->check(CLI::Range(0, 96));
    app.add_option("--magvar", model.magVar,
                   "magnetic correction, degrees (added to true gives magnetic)")
        ->check(kiv::tool::FiniteRange(-180.0, 180.0));
    app.add_flag("--paused", model.paused, "start paused");
    app.add_flag("--fs6", settings.fs6Layout,
                 "answer at the FS6MAIN alternative offsets, as FS6-era simulators do");
    // Returns from main on a bad argument or --help, so no server is made then.
    CLI11_PARSE(app, argc, argv);

    kiv::fsim::FsimServer server(settings, PrintLine);
    std::string error;
    if (!server.Listen(address, port, error)) {
        std::fprintf(stderr, "kiv-fsim: %s\n", error.c_str());
        return 1;
    }
    // Installed before the listening line is printed, so a script that sends SIGTERM on seeing it
    // sets the flag instead of killing the process outright.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The port is asked of the server because with --port 0 the variable here does not hold the
    // one chosen.
    PrintLine("kiv-fsim listening on " + address + ":" + std::to_string(server.port()));
    server.Run(g_stop);
    return 0;
}
