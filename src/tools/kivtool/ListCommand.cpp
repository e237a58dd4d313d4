// kivtool list ...: the scenery-list commands of the File menu, in the
// program directory.
//   list load NAME              load the list, print the final status text
//   list dump NAME              load the list, print its records as bgl dump does
//   list add NAME FILE          open FILE, then add it to the list
//   list search NAME DIR        search DIR for BGL files and add them to the list
//   list compile NAME           load the list, then save its compiled form
//   list delete-compiled NAME   remove NAME's compiled list (NAME + ".c")

#include "RecordPrinter.h"
#include "ToolContext.h"
#include "database/CompiledList.h"
#include "platform/Files.h"
#include "scenery/OpenDocument.h"
#include "scenery/SceneryLists.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

namespace kiv::tool {

namespace {

struct ListArguments {
    std::string name;
    std::string path; // FILE or DIR
    bool noRecurse = false;
    bool keepEmpty = false;
    bool afdOnly = false;
};

// A list lives in the program directory; its name has no folder in it.
void AddListName(CLI::App* command, ListArguments& arguments) {
    command->add_option("NAME", arguments.name, "the list's file name, e.g. Kiv.lst")
        ->required()
        ->check([](const std::string& value) {
            return value.find('/') == std::string::npos ? std::string()
                                                        : "a list name has no directory";
        });
}

// Runs `job` on the document of the program directory; exit status 1 when
// the directory cannot be had or the job fails.
template <typename Job> void OnDocument(ToolContext& context, Job job) {
    const auto doc = context.OpenDocument();
    context.exitCode = doc && job(*doc) ? 0 : 1;
}

// A list that is not there (or no file) has been reported; the load fails.
bool ListIsThere(const CKivDoc& doc, const std::string& name) {
    return FileExists(JoinPath(doc.programDirectory(), name));
}

} // namespace

void AddListCommand(CLI::App& app, ToolContext& context) {
    CLI::App* list = app.add_subcommand("list", "scenery lists in the program directory");
    list->require_subcommand(1);
    auto arguments = std::make_shared<ListArguments>();

    CLI::App* load = list->add_subcommand("load", "load list NAME and print the final status text");
    AddListName(load, *arguments);
    load->callback([&context, arguments] {
        OnDocument(context, [&](CKivDoc& doc) {
            LoadNamedList(doc, arguments->name);
            std::printf("%s\n", context.notifier.lastStatus().c_str());
            return ListIsThere(doc, arguments->name);
        });
    });

    CLI::App* dump =
        list->add_subcommand("dump", "load list NAME and print every record as bgl dump does");
    AddListName(dump, *arguments);
    dump->callback([&context, arguments] {
        OnDocument(context, [&](CKivDoc& doc) {
            LoadNamedList(doc, arguments->name);
            PrintRecords(doc);
            return ListIsThere(doc, arguments->name);
        });
    });

    CLI::App* add =
        list->add_subcommand("add", "open FILE as File > Open does, then add it to list NAME");
    AddListName(add, *arguments);
    add->add_option("FILE", arguments->path, "the BGL file")->required();
    add->callback([&context, arguments] {
        OnDocument(context, [&](CKivDoc& doc) {
            if (!OnOpenDocument(doc, std::filesystem::absolute(arguments->path).string()))
                return false;
            doc.sceneryListName = arguments->name;
            return AddCurrentFileToList(doc);
        });
    });

    CLI::App* search =
        list->add_subcommand("search", "search DIR for BGL files and add them to list NAME");
    AddListName(search, *arguments);
    search->add_option("DIR", arguments->path, "the folder to search")->required();
    search->add_flag("--no-recurse", arguments->noRecurse, "do not search the subfolders");
    search->add_flag("--keep-empty", arguments->keepEmpty, "add files without navaids too");
    search->add_flag("--afd-only", arguments->afdOnly, "only files whose AFD block has navaids");
    search->callback([&context, arguments] {
        OnDocument(context, [&](CKivDoc& doc) {
            doc.sceneryListName = arguments->name;
            BglSearchOptions options;
            options.directory = std::filesystem::absolute(arguments->path).string();
            options.recurse = !arguments->noRecurse;
            options.skipWithoutNavaids = !arguments->keepEmpty;
            options.afdOnly = arguments->afdOnly;
            return SearchForBglFiles(doc, options).validDirectory;
        });
    });

    CLI::App* compile =
        list->add_subcommand("compile", "load list NAME, then save its compiled form");
    AddListName(compile, *arguments);
    compile->callback([&context, arguments] {
        OnDocument(context, [&](CKivDoc& doc) {
            LoadNamedList(doc, arguments->name);
            return doc.SaveCompiledList();
        });
    });

    CLI::App* deleteCompiled = list->add_subcommand(
        "delete-compiled", "delete the compiled form (NAME.c) of scenery list NAME");
    AddListName(deleteCompiled, *arguments);
    deleteCompiled->callback([&context, arguments] {
        OnDocument(context, [&](CKivDoc& doc) {
            doc.sceneryListName = arguments->name;
            if (doc.DeleteCompiledList()) return true;
            context.notifier.Message("cannot delete " + CompiledListPath(doc), MessageIcon::Error);
            return false;
        });
    });
}

} // namespace kiv::tool
