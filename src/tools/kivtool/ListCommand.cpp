// kivtool list ...: the scenery-list commands of the File menu.
//   list delete-compiled NAME   remove NAME's compiled list (NAME + ".c")

#include "ToolContext.h"
#include "database/CompiledList.h"

#include <CLI/CLI.hpp>

namespace kiv::tool {

void AddListCommand(CLI::App& app, ToolContext& context) {
    CLI::App* list = app.add_subcommand("list", "scenery lists in the program directory");
    list->require_subcommand(1);

    auto name = std::make_shared<std::string>();
    CLI::App* deleteCompiled = list->add_subcommand(
        "delete-compiled", "delete the compiled form (NAME.c) of scenery list NAME");
    deleteCompiled->add_option("NAME", *name, "the list's file name, e.g. Kiv.lst")
        ->required()
        ->check([](const std::string& value) {
            return value.find('/') == std::string::npos ? std::string()
                                                        : "a list name has no directory";
        });
    deleteCompiled->callback([&context, name] {
        const auto doc = context.OpenDocument();
        if (!doc) {
            context.exitCode = 1;
            return;
        }
        doc->sceneryListName = *name;
        if (!doc->DeleteCompiledList()) {
            context.notifier.Message("cannot delete " + CompiledListPath(*doc), MessageIcon::Error);
            context.exitCode = 1;
        }
    });
}

} // namespace kiv::tool
