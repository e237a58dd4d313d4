// kivtool import-navdata DIR [--box N,S,E,W] [--list NAME] [--out DIR]: the
// X-Plane/FlightGear navigation data in DIR (Navaids/nav.dat.gz,
// Navaids/fix.dat.gz, Navaids/awy.dat.gz, Airports/apt.dat.gz) become BGL,
// waypoint, route and airport files in the program directory, with the
// scenery list NAME (World.lst) that names the BGL files.

#include "ToolContext.h"
#include "navdata/NavDataImport.h"
#include "platform/ProgramDirectory.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace kiv::tool {

// Registers a subcommand whose callback turns the parsed text into NavDataImportOptions and hands
// them to ImportNavData. The option strings live in a shared Arguments that the callback captures
// by value, because CLI11 fills them and runs the callback only after this function has returned.
// The callback is a chain of early returns, the box first and then the program directory, so bad
// input ends it before the import starts. The exit status in the context tells the caller how it
// went.
void AddImportNavdataCommand(CLI::App& app, ToolContext& context) {
    struct Arguments {
        std::string source, box, list = "World.lst", out;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command = app.add_subcommand(
        "import-navdata", "import the X-Plane/FlightGear navigation data of DIR as a scenery list");
    command->add_option("DIR", arguments->source, "the folder holding Navaids/ and Airports/")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_option("--box", arguments->box,
                        "only what lies in NORTH,SOUTH,EAST,WEST (decimal degrees)");
    command->add_option("--list", arguments->list, "the scenery list to write")
        ->check([](const std::string& value) {
            // CLI11 takes an empty string as accepted and other text as the error message:
            // World.lst passes, lists/World.lst is refused while parsing.
            return value.find('/') == std::string::npos ? std::string()
                                                        : "a list name has no directory";
        });
    command->add_option("--out", arguments->out,
                        "the folder of the BGL files (default: the list's name in the program "
                        "directory)");
    command->callback([&context, arguments] {
        // Failure is assumed first, so an early return below leaves status 1 and only the last
        // line clears it.
        context.exitCode = 1;
        navdata::NavDataImportOptions options;
        options.sourceDirectory = arguments->source;
        options.listName = arguments->list;
        options.sceneryDirectory = arguments->out;
        if (!arguments->box.empty()) {
            std::string error;
            options.box = navdata::ParseNavDataBox(arguments->box, error);
            if (!options.box) {
                context.notifier.Message("--box: " + error, MessageIcon::Error);
                return;
            }
        }
        std::string error;
        const std::optional<std::string> directory =
            ResolveProgramDirectory(context.homeOption, error);
        if (!directory) {
            context.notifier.Message(error, MessageIcon::Error);
            return;
        }
        options.programDirectory = *directory;
        if (!navdata::ImportNavData(options, context.notifier).ok) return;
        std::printf("%s\n", context.notifier.lastStatus().c_str());
        context.exitCode = 0;
    });
}

} // namespace kiv::tool
