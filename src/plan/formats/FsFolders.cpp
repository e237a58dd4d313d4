/*
 * Reads the simulators' folders from the settings and derives from them where plan files are kept,
 * trying the newest simulator first.
 */
#include "plan/formats/FsFolders.h"

#include "plan/PlanSettingsKeys.h"
#include "platform/Files.h"

namespace kiv {

FsFolders FsFolderLookups(const ProfileFile& settings) {
    FsFolders folders;
    folders.fs2000 = settings.GetString(kPlanSection, kFs2000FolderKey, "");
    folders.fs2002 = settings.GetString(kPlanSection, kFs2002FolderKey, "");
    folders.fs2004 = settings.GetString(kPlanSection, kFs2004FolderKey, "");
    folders.documents = settings.GetString(kPlanSection, kDocumentsFolderKey, "");
    return folders;
}

// Only the settings are consulted, not the disk. With fs2004 set but documents empty, the choice
// falls through to FS2002.
std::string FsPlanFolder(const FsFolders& folders) {
    // FS2004 keeps its plans among the user's documents, so it needs both.
    if (!folders.fs2004.empty() && !folders.documents.empty())
        return JoinPath(folders.documents, "Flight Simulator Files");
    if (!folders.fs2002.empty()) return JoinPath(JoinPath(folders.fs2002, "flights"), "myflts");
    if (!folders.fs2000.empty()) return JoinPath(folders.fs2000, "Pilots");
    return "";
}

} // namespace kiv
