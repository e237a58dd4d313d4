// kivtool extract-fs200x [--fs-folder DIR]: rebuilds World.wpt, routes.txt
// and allRoutes.rt from a simulator's scenery, as "Extract FS200x waypoints
// and routes" does, and prints how many waypoints and routes it found.

#include "ToolContext.h"
#include "platform/Files.h"
#include "scenery/Fs200xExtraction.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace kiv::tool {

void AddExtractCommand(CLI::App& app, ToolContext& context) {
    auto folder = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "extract-fs200x", "rebuild the waypoint and route files from FS2000/2002/2004 scenery");
    command->add_option("--fs-folder", *folder,
                        "the simulator's folder (default: kiv.ini [Plan] fs2004Folder, else "
                        "fs2002Folder, else fs2000Folder)");
    command->callback([&context, folder] {
        const auto doc = context.OpenDocument();
        if (!doc) {
            context.exitCode = 1;
            return;
        }
        const std::string simulator =
            folder->empty()
                ? Fs200xFolder(ProfileFile(JoinPath(doc->programDirectory(), kSettingsFileName)))
                : *folder;
        const MapLockHold lock;
        const bool done = ExtractFs200xWaypointsAndRoutes(*doc, simulator, lock).has_value();
        std::printf("%s\n", context.notifier.lastStatus().c_str());
        context.exitCode = done ? 0 : 1;
    });
}

} // namespace kiv::tool
