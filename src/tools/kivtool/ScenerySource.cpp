/*
 * Offers the --list and --bgl options and later fills a document from whichever was given.
 * AddScenerySourceOptions binds them to a ScenerySource, which must outlive the parsing;
 * LoadScenerySource then reads it. Callers that allow neither option test IsEmpty before loading.
 */
#include "ScenerySource.h"

#include "platform/Files.h"
#include "scenery/OpenDocument.h"
#include "scenery/SceneryLists.h"

#include <CLI/CLI.hpp>
#include <filesystem>

namespace kiv::tool {

void AddScenerySourceOptions(CLI::App& command, ScenerySource& source, bool required) {
    CLI::Option_group* group = command.add_option_group("source", "where the navaids come from");
    group->add_option("--list", source.listName, "scenery list NAME in the program directory");
    group->add_option("--bgl", source.bglFile, "a single BGL scenery FILE")
        ->check(CLI::ExistingFile);
    if (required)
        group->require_option(1);
    else
        group->require_option(0, 1);
}

bool LoadScenerySource(CKivDoc& doc, const ScenerySource& source) {
    // A BGL file takes precedence over a list name, and its path is made absolute before it is
    // opened.
    if (!source.bglFile.empty())
        return OnOpenDocument(doc, std::filesystem::absolute(source.bglFile).string());
    if (source.listName.find('/') != std::string::npos) {
        doc.notifier().Message("a list name has no directory: " + source.listName,
                               MessageIcon::Error);
        return false;
    }
    LoadNamedList(doc, source.listName);
    // A list that is not there has been reported; its waypoints alone are no export.
    return FileExists(JoinPath(doc.programDirectory(), source.listName));
}

} // namespace kiv::tool
