// kivtool import-gshhg DIR [--resolution c|l|i] [--outline-resolution c|l|i]:
// the fancy maps' line files and an outline map of the coastlines, made from
// GSHHG's binned netCDF files in DIR (/usr/share/gmt-gshhg on Debian),
// written into the program directory.

#include "ToolContext.h"
#include "platform/ProgramDirectory.h"
#include "seed/GshhgImport.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace kiv::tool {

// Binds the folder and the two resolutions to a shared struct and runs the import from the
// callback, once CLI11 has checked them. The callback opens no document: it needs only the program
// directory to write into.
void AddGshhgCommand(CLI::App& app, ToolContext& context) {
    struct Arguments {
        std::string directory;
        // The defaults come from GshhgResolutions itself, so they match the import of the first
        // start, which passes the same default object. The letter becomes a one-character string
        // for the membership check.
        std::string resolution = std::string(1, GshhgResolutions{}.lines);
        std::string outline = std::string(1, GshhgResolutions{}.outline);
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command = app.add_subcommand(
        "import-gshhg", "make the fancy maps (*.cbd) and a coastline map (*.map) from GSHHG");
    command->add_option("DIR", arguments->directory, "the folder of the binned_*.nc files")
        ->required();
    const std::vector<std::string> resolutions{"c", "l", "i", "h", "f"};
    command
        ->add_option("--resolution", arguments->resolution,
                     "of the line files: c (crude), l (low), i (intermediate), h, f")
        ->check(CLI::IsMember(resolutions));
    command->add_option("--outline-resolution", arguments->outline, "of the outline map")
        ->check(CLI::IsMember(resolutions));
    command->callback([&context, arguments] {
        // Failure is assumed first, so each early return below leaves 1; only the end of a
        // complete import sets 0.
        context.exitCode = 1;
        std::string error;
        const std::optional<std::string> home = ResolveProgramDirectory(context.homeOption, error);
        if (!home) {
            context.notifier.Message(error, MessageIcon::Error);
            return;
        }
        GshhgImportCounts counts;
        // front() needs a string that is not empty: the defaults have one letter, and IsMember
        // lets through only the listed ones.
        const GshhgResolutions chosen{arguments->resolution.front(), arguments->outline.front()};
        if (!ImportGshhg(arguments->directory, *home, chosen, context.notifier, &counts)) return;
        std::printf("%zu lines, %zu segments, %zu points\n", counts.lines, counts.segments,
                    counts.points);
        context.exitCode = 0;
    });
}

} // namespace kiv::tool
