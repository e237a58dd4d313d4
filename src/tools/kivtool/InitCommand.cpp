// kivtool init: what the desktop program's first start does to the program
// directory (magvar.kiv from the magnetic model, the GSHHG maps, ...). No
// other subcommand seeds the program directory.

#include "ToolContext.h"
#include "platform/DataDirectory.h"
#include "platform/ProgramDirectory.h"
#include "seed/SeedProgramDirectory.h"

#include <CLI/CLI.hpp>

namespace kiv::tool {

void AddInitCommand(CLI::App& app, ToolContext& context) {
    CLI::App* command =
        app.add_subcommand("init", "seed the program directory as the program's first start does");
    command->callback([&context] {
        std::string error;
        const std::optional<std::string> home = ResolveProgramDirectory(context.homeOption, error);
        if (!home) {
            context.notifier.Message(error, MessageIcon::Error);
            context.exitCode = 1;
            return;
        }
        // The steps' progress is worth seeing here: it says what was made.
        ConsoleNotifier verbose(true);
        context.exitCode = SeedProgramDirectory(*home, DataDirectory(), verbose) ? 0 : 1;
    });
}

} // namespace kiv::tool
