/*
 * Runs the navigation data import once with fixed options, taking the presence of the list file as
 * the mark of a finished installation. That works because ImportNavData writes the list last.
 */
#include "navdata/InstallDemo.h"

#include "navdata/NavDataImport.h"
#include "platform/Files.h"

namespace kiv {

bool InstallDemo(const std::string& programDirectory, const std::string& dataDirectory,
                 Notifier& notifier) {
    if (FileExists(JoinPath(programDirectory, kDemoListName))) return true;
    const std::string source = JoinPath(dataDirectory, kDemoSourceFolder);
    if (dataDirectory.empty() || !IsDirectory(source)) {
        notifier.Message("The demo scenery is not in " + source, MessageIcon::Error);
        return false;
    }
    navdata::NavDataImportOptions options;
    options.sourceDirectory = source;
    options.programDirectory = programDirectory;
    options.listName = kDemoListName;
    const bool installed = navdata::ImportNavData(options, notifier).ok;
    // Replaces the import's last status text, after a failure too.
    notifier.Status("Ready");
    return installed;
}

} // namespace kiv
