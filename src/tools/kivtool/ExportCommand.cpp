// kivtool export flightshop | xml: the navaid exports of a scenery list or
// a BGL file, as the GUI's "Export to Flight Shop..." and "Export" write them.

#include "ScenerySource.h"
#include "ToolContext.h"
#include "export/FlightShopExport.h"
#include "export/XmlDump.h"
#include "platform/FiniteNumber.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace kiv::tool {

namespace {

constexpr const char* kNothingInsideTheWindow = "nothing inside the box; nothing written";

// Every outcome other than Written becomes exit status 1, whatever the reason.
int ExitCodeOf(ExportOutcome outcome) {
    return outcome == ExportOutcome::Written ? 0 : 1;
}

// Parsing happens after this function has returned, so the option targets live in a shared
// Arguments that the callback's copy of the pointer keeps alive. The context is captured by
// reference and must outlive the parse.
void AddFlightShopCommand(CLI::App& parent, ToolContext& context) {
    struct Arguments {
        ScenerySource source;
        FlightShopOptions options;
        std::vector<double> window;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command = parent.add_subcommand(
        "flightshop", "write kiv.n, kiv.a, kiv.r and kiv.e into the program directory");
    AddScenerySourceOptions(*command, arguments->source);
    command->add_option("--artcc", arguments->options.artcc,
                        "default ARTCC (\"Center\"), at most 12 characters are used");
    command->add_option("--state", arguments->options.state,
                        "default state or country, at most 2 characters are used");
    command->add_flag("--headings", arguments->options.columnHeadings,
                      "rulers and column names at the top of kiv.n, kiv.a and kiv.r");
    // "--window 48,47,-122,-123" fills the vector as north 48, south 47, east -122, west -123;
    // three numbers are refused while parsing. Without the option the vector stays empty.
    command
        ->add_option("--window", arguments->window,
                     "NORTH,SOUTH,EAST,WEST: export only what lies inside, as the flat-world map "
                     "does (default: everything, as the globe does)")
        ->delimiter(',')
        ->expected(4);
    command->callback([&context, arguments] {
        const auto doc = context.OpenDocument();
        // The order counts: the source is loaded only into a document that was opened, and either
        // failure ends the command before anything is exported.
        if (!doc || !LoadScenerySource(*doc, arguments->source)) {
            context.exitCode = 1;
            return;
        }
        // A copy, so the window set below does not alter the parsed arguments.
        FlightShopOptions options = arguments->options;
        // Four values mean the option was given; otherwise options.window is left as it was and
        // the check for an empty result is skipped too.
        if (const std::vector<double>& w = arguments->window; w.size() == 4) {
            std::string error;
            // The box is checked before it becomes a MapWindow, and a refusal puts the reason
            // behind the option's name.
            if (!CheckLatLonBox(w[0], w[1], w[2], w[3], error)) {
                context.notifier.Message("--window: " + error, MessageIcon::Error);
                context.exitCode = 1;
                return;
            }
            options.window = MapWindow{w[0], w[1], w[2], w[3]};
            // Empty files would replace an earlier export by nothing.
            if (std::none_of(doc->records.begin(), doc->records.end(),
                             [&options](const NavaidRecord& record) {
                                 // The dereference relies on the window having been assigned just
                                 // above. One record inside is enough to let the export go on.
                                 return InsideMapWindow(record, *options.window);
                             })) {
                context.notifier.Message(kNothingInsideTheWindow, MessageIcon::Error);
                context.exitCode = 1;
                return;
            }
        }
        SilentFlightShopProgress progress;
        context.exitCode = ExitCodeOf(ExportFlightShop(*doc, options, progress));
    });
}

// Built like the Flight Shop command, with the same shared arguments and source options, but it
// has no window: the file named by OUT gets the whole document.
void AddXmlCommand(CLI::App& parent, ToolContext& context) {
    struct Arguments {
        ScenerySource source;
        std::string output;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command =
        parent.add_subcommand("xml", "write the whole database as an XML navaid dump");
    AddScenerySourceOptions(*command, arguments->source);
    command->add_option("OUT", arguments->output, "the dump to write (OUT.dmp)")->required();
    command->callback([&context, arguments] {
        const auto doc = context.OpenDocument();
        if (!doc || !LoadScenerySource(*doc, arguments->source)) {
            context.exitCode = 1;
            return;
        }
        // The outcome alone sets the exit status; this callback prints nothing of its own.
        context.exitCode = ExitCodeOf(ExportXmlDump(*doc, arguments->output));
    });
}

} // namespace

// Exactly one of the two subcommands must follow, so a bare "kivtool export" is a usage error and
// neither callback runs.
void AddExportCommand(CLI::App& app, ToolContext& context) {
    CLI::App* command = app.add_subcommand("export", "write the navaids for other programs");
    command->require_subcommand(1);
    AddFlightShopCommand(*command, context);
    AddXmlCommand(*command, context);
}

} // namespace kiv::tool
