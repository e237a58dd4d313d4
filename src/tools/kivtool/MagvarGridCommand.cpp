// kivtool magvar-grid [--date YYYY-MM-DD] [--coefficients FILE]: magvar.kiv
// computed from the World Magnetic Model (the shipped WMM.COF unless told
// otherwise), for today unless a date is given.

#include "ToolContext.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "platform/ProgramDirectory.h"
#include "seed/MagVarGridFromModel.h"

#include <CLI/CLI.hpp>

namespace kiv::tool {

// Registers a subcommand that settles three inputs, the day, the coefficient file and the program
// directory, and passes them to WriteMagVarGridFromModel. The parsed strings sit in a shared
// Arguments held by the callback, since CLI11 writes to them after this function has returned. An
// empty string stands for an option not given and selects the default. The first input that cannot
// be settled ends the callback, before the grid is computed.
void AddMagvarGridCommand(CLI::App& app, ToolContext& context) {
    struct Arguments {
        std::string date;
        std::string coefficients;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command = app.add_subcommand(
        "magvar-grid", "compute magvar.kiv from the World Magnetic Model's coefficients");
    command->add_option("--date", arguments->date,
                        "the day of the grid, YYYY-MM-DD (default: today)");
    command->add_option("--coefficients", arguments->coefficients,
                        "the model's coefficient file (default: WMM.COF of the data folder)");
    command->callback([&context, arguments] {
        // Status 1 holds until the grid is written, so the early returns need not set it.
        context.exitCode = 1;
        CalendarDate date = Today();
        if (!arguments->date.empty()) {
            // A malformed day is an error; it does not fall back to today.
            const std::optional<CalendarDate> given = ParseIsoDate(arguments->date);
            if (!given) {
                context.notifier.Message("--date " + arguments->date + " is not a day YYYY-MM-DD",
                                         MessageIcon::Error);
                return;
            }
            date = *given;
        }
        std::string coefficients = arguments->coefficients;
        // The data folder is looked up only when no file was named, so --coefficients works even
        // where that folder cannot be found.
        if (coefficients.empty()) {
            const std::string data = DataDirectory();
            if (data.empty()) {
                context.notifier.Message("The data folder of the program was not found",
                                         MessageIcon::Error);
                return;
            }
            coefficients = JoinPath(data, kWmmCoefficientFile);
        }
        std::string error;
        const std::optional<std::string> home = ResolveProgramDirectory(context.homeOption, error);
        if (!home) {
            context.notifier.Message(error, MessageIcon::Error);
            return;
        }
        if (WriteMagVarGridFromModel(*home, coefficients, date, context.notifier))
            context.exitCode = 0;
    });
}

} // namespace kiv::tool
