/*
 * Adds one airport entry to the user's procedure file by reading the whole file into a temporary
 * store, merging the entry and writing everything back. A file that exists but does not load is
 * first copied aside, because the write replaces it. If that copy or the write fails, the user is
 * told and the result is false.
 */
#include "procedures/UserProcedureFile.h"

#include "platform/Files.h"
#include "procedures/ProcedureFileNames.h"

#include <filesystem>
#include <optional>

namespace kiv {

namespace {

// Enough numbered names for any folder a person keeps.
constexpr int kMaxKeptCopies = 999;

// Copies `path` to the first free name of path.bad, path.bad2, ...; the name
// used, or nothing when no copy could be made.
std::optional<std::string> KeepAside(const std::string& path) {
    // The first copy gets ".bad", the second ".bad2". Only a name already taken leads to the next
    // number; another error would likely recur, so it ends the search.
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const std::string suffix = kUnreadableFileSuffix + (n == 1 ? "" : std::to_string(n));
        std::error_code error;
        // copy_options::none refuses to replace an existing file.
        if (std::filesystem::copy_file(path, path + suffix, std::filesystem::copy_options::none,
                                       error))
            return std::string(kUserProcedureFile) + suffix;
        if (error != std::errc::file_exists) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool AddToUserProcedureFile(const std::string& directory, const CDpStarAirport& entry,
                            Notifier& notifier) {
    const std::string path = JoinPath(directory, kUserProcedureFile);
    const std::string name = kUserProcedureFile;
    CDpStarDb file;
    std::optional<std::string> keptAs;
    // A missing file also fails to load, but there is nothing to keep then, and the entry starts a
    // new file.
    if (file.LoadXml(path, notifier) != XmlLoad::Parsed && FileExists(path)) {
        keptAs = KeepAside(path);
        if (!keptAs) {
            notifier.Message(name + " could not be read, nor kept as " + name +
                                 kUnreadableFileSuffix +
                                 ". It has not been changed, and the new "
                                 "procedure is not saved in it.",
                             MessageIcon::Warning);
            return false;
        }
    }
    // A procedure of the same name at this airport gets the new waypoints; the others stay.
    file.AddAirport(entry);
    if (!file.WriteXml(path)) {
        notifier.Message(name + " could not be written. The new procedure is not saved in it.",
                         MessageIcon::Warning);
        return false;
    }
    if (keptAs)
        notifier.Message(name + " could not be read. It has been kept as " + *keptAs +
                             ", and a new " + name + " has been written with the new procedure.",
                         MessageIcon::Warning);
    return true;
}

} // namespace kiv
