// kivtool bgl dump FILE: opens FILE as File > Open does and prints every
// record in record-index order, one line each, the fields separated by tabs.
// Messages go to stderr; the exit status is the reader's result.

#include "RecordPrinter.h"
#include "ToolContext.h"
#include "scenery/BglReader.h"
#include "scenery/OpenDocument.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace kiv::tool {

void AddBglCommand(CLI::App& app, ToolContext& context) {
    CLI::App* bgl = app.add_subcommand("bgl", "BGL scenery files");
    bgl->require_subcommand(1);
    auto file = std::make_shared<std::string>();
    CLI::App* dump = bgl->add_subcommand(
        "dump",
        "open FILE as File > Open does and print every record: index, type, lat, lon, altitude, "
        "frequency, ident, name, extra1, extra2, extra3, source file (tab-separated)");
    dump->add_option("FILE", *file, "the BGL file")->required();
    dump->callback([&context, file] {
        const auto doc = context.OpenDocument();
        if (!doc) {
            context.exitCode = 1;
            return;
        }
        int result = kBglCannotOpen;
        OnOpenDocument(*doc, *file, &result);
        PrintRecords(*doc);
        context.exitCode = result;
    });
}

} // namespace kiv::tool
