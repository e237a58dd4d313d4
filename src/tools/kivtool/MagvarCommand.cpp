// kivtool magvar LAT LON: the magnetic variation at a position, degrees west
// positive, from magvar.kiv or, without it, from the nearest VOR.

#include "FiniteRange.h"
#include "ToolContext.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace kiv::tool {

void AddMagvarCommand(CLI::App& app, ToolContext& context) {
    struct Arguments {
        double lat = 0;
        double lon = 0;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command = app.add_subcommand(
        "magvar", "print the magnetic variation at LAT LON (degrees, west positive)");
    command->add_option("LAT", arguments->lat, "latitude, degrees north positive")
        ->required()
        ->check(FiniteRange(-90.0, 90.0));
    command->add_option("LON", arguments->lon, "longitude, degrees east positive")
        ->required()
        ->check(FiniteRange(-180.0, 180.0));
    command->callback([&context, arguments] {
        const auto doc = context.OpenDocument();
        if (!doc) {
            context.exitCode = 1;
            return;
        }
        std::printf("%.2f\n", doc->MagneticVariation(arguments->lat, arguments->lon));
    });
}

} // namespace kiv::tool
