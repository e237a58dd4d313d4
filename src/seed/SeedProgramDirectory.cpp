#include "seed/SeedProgramDirectory.h"

#include "database/MagVarGrid.h"
#include "map/FancyMapConstants.h"
#include "navdata/InstallDemo.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "platform/ProfileFile.h"
#include "platform/TextLines.h"
#include "seed/GshhgImport.h"
#include "seed/MagVarGridFromModel.h"
#include "seed/SeedMapStyles.h"

#include <algorithm>
#include <vector>

namespace kiv {

namespace {

// The steps of the first start, in order. A new one is one more line.
const std::vector<SeedStep>& Steps() {
    // Built on the first call, so the table does not depend on the order in which static objects
    // of different files are initialized.
    static const std::vector<SeedStep> steps{
        SeedMagVarGrid,
        SeedGshhgMaps,
        SeedMapStyles,
        SeedDemo,
    };
    return steps;
}

} // namespace

bool SeedMagVarGrid(const SeedContext& context, Notifier& notifier) {
    // Only the file's existence counts, not its date: a grid made for an earlier day is kept until
    // someone deletes it.
    if (FileExists(JoinPath(context.programDirectory, kMagVarFileName))) return true;
    if (context.dataDirectory.empty()) {
        notifier.Message("The program's data folder was not found: no magnetic variation grid",
                         MessageIcon::Warning);
        return false;
    }
    notifier.Status("Computing the magnetic variation grid");
    const bool made = WriteMagVarGridFromModel(context.programDirectory,
                                               JoinPath(context.dataDirectory, kWmmCoefficientFile),
                                               context.date, notifier);
    // Set after success and failure alike, or the status would go on saying that the grid is being
    // computed.
    notifier.Status("Ready");
    return made;
}

bool SeedGshhgMaps(const SeedContext& context, Notifier& notifier) {
    const std::vector<std::string> files = GshhgOutputFiles();
    // One missing file is enough to run the import, which is not told which one it was.
    const bool complete = std::all_of(files.begin(), files.end(), [&](const std::string& name) {
        return FileExists(JoinPath(context.programDirectory, name));
    });
    if (complete) return true;
    if (!IsDirectory(context.gshhgDirectory)) {
        // The maps are a nicety: without the package the program runs without them.
        notifier.Status("No coastline maps: " + context.gshhgDirectory +
                        " is missing (Debian package gmt-gshhg-low)");
        return true;
    }
    return ImportGshhg(context.gshhgDirectory, context.programDirectory, GshhgResolutions{},
                       notifier);
}

bool SeedMapStyles(const SeedContext& context, Notifier& notifier) {
    const std::string path = JoinPath(context.programDirectory, kFancySettingsFileName);
    if (FileExists(path)) return true;
    std::string error;
    if (WriteFileAtomically(path, ToCrLf(FormatFancyMapSettings(FirstStartMapStyles())), nullptr,
                            &error))
        return true;
    notifier.WriteFailed(path, error, MessageIcon::Warning);
    return false;
}

bool SeedDemo(const SeedContext& context, Notifier& notifier) {
    // Without the shipped data the magnetic grid's step has said so already.
    if (context.dataDirectory.empty()) return true;
    if (FileExists(JoinPath(context.programDirectory, kDemoListName))) return true;
    if (!InstallDemo(context.programDirectory, context.dataDirectory, notifier)) return false;
    ProfileFile settings(JoinPath(context.programDirectory, kSettingsFileName));
    settings.BeginUpdate();
    // The demo is about its airways: they are shown until the user says otherwise.
    if (settings.GetString("View", "routes", "").empty())
        settings.WriteString("View", "routes", "1");
    // And it stays: every start shows it again until the user turns "Start
    // with last scenery list" off (only the menu writes that key).
    if (!settings.HasKey("View", "startWithLastList")) {
        settings.WriteInt("View", "startWithLastList", 1);
        settings.WriteString("View", "lastSceneryList", kDemoListName);
    }
    if (settings.EndUpdate()) return true;
    notifier.Message("Could not write " + settings.path(), MessageIcon::Warning);
    return false;
}

bool SeedProgramDirectory(const SeedContext& context, Notifier& notifier) {
    bool all = true;
    // The call stands left of && so that it runs even when `all` is already false; the other way
    // round, one failure would skip the later steps.
    for (const SeedStep& step : Steps()) all = step(context, notifier) && all;
    return all;
}

bool SeedProgramDirectory(const std::string& programDirectory, const std::string& dataDirectory,
                          Notifier& notifier) {
    // Filled by position in SeedContext's field order; the first three are all strings, so a swap
    // would compile unnoticed.
    return SeedProgramDirectory({programDirectory, dataDirectory, kGshhgDirectory, Today()},
                                notifier);
}

} // namespace kiv
