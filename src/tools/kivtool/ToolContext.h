#pragma once
// What every kivtool subcommand shares: the --home option, the console
// notifier, and the document opened in the program directory.

#include "database/KivDoc.h"
#include "platform/Notifier.h"

#include <memory>
#include <string>

namespace kiv::tool {

struct ToolContext {
    std::string homeOption;
    ConsoleNotifier notifier;
    int exitCode = 0;

    // The document of the program directory after the new-document step, or
    // nullptr (with a message on stderr) when the directory cannot be had.
    std::unique_ptr<CKivDoc> OpenDocument();
};

} // namespace kiv::tool
