// kivtool: the document's operations without a window, for scripting, tests
// and benchmarks. Every subcommand takes --home DIR (the program directory).

#include "ToolContext.h"
#include "platform/ProgramDirectory.h"

#include <CLI/CLI.hpp>

namespace kiv::tool {

// There is no shared header for these functions: a new subcommand needs a declaration here with
// the exact signature of its definition, and a call in main.
void AddExportCommand(CLI::App& app, ToolContext& context);
void AddExtractCommand(CLI::App& app, ToolContext& context);
void AddMagvarCommand(CLI::App& app, ToolContext& context);
void AddMagvarGridCommand(CLI::App& app, ToolContext& context);
void AddGshhgCommand(CLI::App& app, ToolContext& context);
void AddInitCommand(CLI::App& app, ToolContext& context);
void AddBglCommand(CLI::App& app, ToolContext& context);
void AddListCommand(CLI::App& app, ToolContext& context);
void AddImportNavdataCommand(CLI::App& app, ToolContext& context);
void AddSimCommand(CLI::App& app, ToolContext& context);
void AddPlanCommand(CLI::App& app, ToolContext& context);
#if KIV_WITH_RENDER
void AddRenderCommand(CLI::App& app, ToolContext& context);
#endif

// Leaves exitCode alone when it returns nullptr, so the caller has to set it, as SendPlan does.
std::unique_ptr<CKivDoc> ToolContext::OpenDocument() {
    std::string error;
    const std::optional<std::string> directory = ResolveProgramDirectory(homeOption, error);
    if (!directory) {
        notifier.Message(error, MessageIcon::Error);
        return nullptr;
    }
    auto doc = std::make_unique<CKivDoc>(*directory, notifier);
    doc->OnNewDocument();
    return doc;
}

} // namespace kiv::tool

int main(int argc, char** argv) {
    // Declared before app, and so destroyed after it, because the option and the callbacks stored
    // in app refer to it.
    kiv::tool::ToolContext context;
    CLI::App app{"kivtool - Kiv's navaid database and flight plans from the command line"};
    // CLI11 copies these defaults into a subcommand when it is created, so this must come before
    // the Add calls.
    app.option_defaults()->always_capture_default();
    app.add_option("--home", context.homeOption,
                   "program directory (default: $KIV_HOME, else ~/.local/share/kiv)");
    app.require_subcommand(1);
    kiv::tool::AddExportCommand(app, context);
    kiv::tool::AddExtractCommand(app, context);
    kiv::tool::AddMagvarCommand(app, context);
    kiv::tool::AddMagvarGridCommand(app, context);
    kiv::tool::AddGshhgCommand(app, context);
    kiv::tool::AddInitCommand(app, context);
    kiv::tool::AddBglCommand(app, context);
    kiv::tool::AddListCommand(app, context);
    kiv::tool::AddImportNavdataCommand(app, context);
    kiv::tool::AddSimCommand(app, context);
    kiv::tool::AddPlanCommand(app, context);
#if KIV_WITH_RENDER
    kiv::tool::AddRenderCommand(app, context);
#endif
    // The chosen subcommand's callback runs inside this macro, so exitCode is final afterwards. On
    // a parse error or a help request the macro returns from main itself, and the lines below are
    // not reached.
    CLI11_PARSE(app, argc, argv);
    // A file that could not be written fails the run, whatever the command made of it.
    if (context.exitCode == 0 && context.notifier.anyWriteFailed()) return 1;
    return context.exitCode;
}
