// kivtool init [--gshhg DIR]: what the desktop program's first start does to
// the program directory (magvar.kiv from the magnetic model, the GSHHG maps,
// ...). No other subcommand seeds the program directory.

#include "ToolContext.h"
#include "platform/DataDirectory.h"
#include "platform/ProgramDirectory.h"
#include "seed/GshhgImport.h"
#include "seed/SeedProgramDirectory.h"

#include <CLI/CLI.hpp>

namespace kiv::tool {

void AddInitCommand(CLI::App& app, ToolContext& context) {
    auto gshhg = std::make_shared<std::string>(kGshhgDirectory);
    CLI::App* command =
        app.add_subcommand("init", "seed the program directory as the program's first start does");
    command->add_option("--gshhg", *gshhg, "the folder of GSHHG's binned_*.nc files");
    command->callback([&context, gshhg] {
        std::string error;
        const std::optional<std::string> home = ResolveProgramDirectory(context.homeOption, error);
        if (!home) {
            context.notifier.Message(error, MessageIcon::Error);
            context.exitCode = 1;
            return;
        }
        // The steps' progress is worth seeing here: it says what was made.
        ConsoleNotifier verbose(true);
        const SeedContext seed{*home, DataDirectory(), *gshhg, Today()};
        context.exitCode = SeedProgramDirectory(seed, verbose) ? 0 : 1;
    });
}

} // namespace kiv::tool
