#include "ScenerySource.h"

#include <CLI/CLI.hpp>

namespace kiv::tool {

void AddScenerySourceOptions(CLI::App& command, ScenerySource& source) {
    CLI::Option_group* group = command.add_option_group("source", "where the navaids come from");
    group->add_option("--list", source.listName, "scenery list NAME in the program directory");
    group->add_option("--bgl", source.bglFile, "a single BGL scenery FILE")
        ->check(CLI::ExistingFile);
    group->require_option(1);
}

bool LoadScenerySource(CKivDoc& doc, const ScenerySource& source) {
    // Seam: the scenery-list loader (--list) and the BGL reader (--bgl) join
    // here; until they do, no database can be loaded from the command line.
    (void)source;
    doc.notifier().Message("kivtool: loading scenery lists and BGL files is not available in "
                           "this build",
                           MessageIcon::Error);
    return false;
}

} // namespace kiv::tool
