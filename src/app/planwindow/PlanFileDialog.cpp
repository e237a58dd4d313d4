/*
 * Runs one file dialog for opening or saving a plan, set up from the format's description. The
 * starting folder comes from the settings, from the simulator lookup or from nowhere, depending on
 * the format. After a choice, a format that remembers its folder has it written back under the
 * same key it was read from.
 */
#include "app/planwindow/PlanFileDialog.h"

#include "app/widgets/CoreText.h"
#include "app/widgets/FileFilter.h"
#include "plan/PlanSettingsKeys.h"
#include "plan/formats/FsFolders.h"
#include "plan/formats/PlanFormats.h"
#include "platform/ProfileFile.h"

#include <QFileDialog>
#include <QFileInfo>

namespace kiv {

namespace {

// An empty result means no preference. It covers a format without a folder key, a key not yet
// written and the Current case.
std::string StartFolder(const PlanFormat& format, const ProfileFile& settings) {
    switch (format.folder) {
    case PlanFolder::Remembered:
        return format.folderKey != nullptr ? settings.GetString(kPlanSection, format.folderKey, "")
                                           : std::string();
    case PlanFolder::Simulator: return FsPlanFolder(FsFolderLookups(settings));
    case PlanFolder::Current: break;
    }
    return {};
}

} // namespace

std::optional<std::string> ChoosePlanFile(QWidget* parent, const PlanFormat& format,
                                          PlanFileMode mode, const std::string& proposedName,
                                          const std::string& settingsPath) {
    ProfileFile settings(settingsPath);
    const bool save = mode == PlanFileMode::Save;
    QFileDialog dialog(parent, save ? "Save As" : "Open");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The converted filter is one string with its entries separated by two semicolons, while the
    // dialog takes a list.
    dialog.setNameFilters(QtFileFilter(format.fileFilter).split(";;"));
    // Only a name to save gets the extension: a file to open is taken as typed.
    if (save) dialog.setDefaultSuffix(QString(format.extension).remove(0, 1));
    // A remembered folder that has gone leaves the dialog where it opens by itself.
    const QString folder = FromCoreText(StartFolder(format, settings));
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
    if (save && !proposedName.empty()) dialog.selectFile(FromCoreText(proposedName));
    // Leaving here comes before the write below, so a cancelled dialog keeps the remembered
    // folder.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    // Only the folder is stored: choosing /plans/a.pln remembers /plans.
    if (format.folder == PlanFolder::Remembered && format.folderKey != nullptr)
        settings.WriteString(kPlanSection, format.folderKey,
                             ToCorePath(QFileInfo(chosen).absolutePath()));
    return ToCorePath(chosen);
}

} // namespace kiv
