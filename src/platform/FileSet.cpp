/*
 * Stages, commits and recovers sets of file replacements around one renaming routine that can be
 * run again over a half-finished set. Stage leaves a flushed temporary per file; Commit lists the
 * pairs in a journal and hands them to FinishRenames. RecoverInterruptedWrites parses a journal
 * left behind into the same pairs and calls the same routine. Repeating it works because a
 * temporary that is gone counts as renamed already.
 */
#include "platform/FileSet.h"

#include "platform/FileWrites.h"
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {

namespace {

// After this header come, for each pair, the temporary's path, a NUL, the final path and a NUL. A
// path cannot contain a NUL, so no escaping is needed.
constexpr std::string_view kJournalHeader = "kiv journal 1\n";
// mkstemp's six characters.
constexpr size_t kRandomLength = 6;

// Empty for a bare file name, which SyncFolder takes as the current folder.
std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

// `name` is NAME + kTemporaryMark + six characters: the temporary of NAME.
bool IsTemporaryName(std::string_view name) {
    // For "a.ini.kivtmp-AbC123" the mark is found at 5, and 19 - 5 - 8 leaves the six characters.
    // A mark at 0 has no NAME before it and is refused.
    const size_t mark = name.rfind(kTemporaryMark);
    return mark != std::string_view::npos && mark > 0 &&
           name.size() - mark - kTemporaryMark.size() == kRandomLength;
}

bool IsTemporaryOf(const std::string& temporary, const std::string& path) {
    // The length is compared first, so both compare calls below stay within `temporary`.
    return temporary.size() == path.size() + kTemporaryMark.size() + kRandomLength &&
           temporary.compare(0, path.size(), path) == 0 &&
           temporary.compare(path.size(), kTemporaryMark.size(), kTemporaryMark) == 0;
}

// The pairs of a journal, when it is one; a journal whose pairs are not a
// temporary and the file it replaces is not ours and is not followed.
std::optional<std::vector<std::pair<std::string, std::string>>>
ReadJournal(const std::string& text) {
    if (text.compare(0, kJournalHeader.size(), kJournalHeader) != 0) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> pairs;
    // With the 14-byte header and the pair "a.ini.kivtmp-AbC123", "a.ini", the NULs lie at 33 and
    // 39, and the next pair would start at 40.
    size_t at = kJournalHeader.size();
    while (at < text.size()) {
        const size_t first = text.find('\0', at);
        if (first == std::string::npos) return std::nullopt;
        const size_t second = text.find('\0', first + 1);
        if (second == std::string::npos) return std::nullopt;
        std::string temporary = text.substr(at, first - at);
        std::string path = text.substr(first + 1, second - first - 1);
        // One bad pair rejects the whole journal, before a single rename has been made from it.
        if (!IsTemporaryOf(temporary, path)) return std::nullopt;
        pairs.emplace_back(std::move(temporary), std::move(path));
        at = second + 1;
    }
    return pairs;
}

// Renames what is still to be renamed; false when a rename fails.
bool FinishRenames(const std::vector<std::pair<std::string, std::string>>& pairs,
                   std::string* error) {
    bool ok = true;
    std::vector<std::string> folders;
    for (const auto& [temporary, path] : pairs) {
        struct stat info {};
        // lstat looks at the entry itself and does not follow a link.
        if (::lstat(temporary.c_str(), &info) != 0) continue; // renamed before
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            // Only the first failure is reported; the remaining pairs are still tried.
            if (ok && error != nullptr) *error = path + ": " + std::strerror(errno);
            ok = false;
            continue;
        }
        const std::string folder = FolderOf(path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    // Each folder is flushed once, after all the renames, however many files it received.
    for (const std::string& folder : folders) SyncFolder(folder);
    return ok;
}

// Errors are swallowed: a folder that cannot be listed ends the loop, and a file whose time cannot
// be read is kept. A temporary written ten minutes ago stays, since its writer may still be busy.
void RemoveStaleTemporaries(const std::string& folder) {
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - kStaleTemporaryAge;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored) || !IsTemporaryName(entry->path().filename().string()))
            continue;
        const auto written = std::filesystem::last_write_time(entry->path(), ignored);
        if (!ignored && written < staleBefore) std::filesystem::remove(entry->path(), ignored);
    }
}

} // namespace

std::optional<std::string> WriteTemporaryBeside(const std::string& path, std::string_view contents,
                                                std::string* error) {
    // Lying in the same folder keeps the temporary on the same file system, which rename needs.
    // mkstemp overwrites the X characters in place, so `temporary` then holds the real name.
    std::string temporary = path + std::string(kTemporaryMark) + std::string(kRandomLength, 'X');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        if (error != nullptr) *error = std::strerror(errno);
        return std::nullopt;
    }
    // mkstemp creates the file for its owner only, hence the fchmod. The fsync comes before any
    // rename, so a final name never points at contents that are not yet flushed.
    bool written = WriteAll(fd, contents) && ::fchmod(fd, ModeFor(path)) == 0 && ::fsync(fd) == 0;
    if (!written && error != nullptr) *error = std::strerror(errno);
    // close runs in either case, but its error is reported only when no earlier step failed, so
    // the first reason stands.
    if (::close(fd) != 0 && written) {
        if (error != nullptr) *error = std::strerror(errno);
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

FileSet::~FileSet() {
    // Once the journal is written the temporaries belong to it, even if a rename failed: deleting
    // them would lose the new contents.
    if (committed_) return;
    for (const auto& [temporary, path] : staged_) ::unlink(temporary.c_str());
}

bool FileSet::Stage(const std::string& path, std::string_view contents, std::string* error) {
    struct stat existing {};
    // A path that does not exist passes, as a new file. Staging one path twice is allowed too:
    // both temporaries are renamed in turn and the later contents win.
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (error != nullptr)
            *error = S_ISDIR(existing.st_mode) ? "is a directory" : "is not a regular file";
        return false;
    }
    std::optional<std::string> temporary = WriteTemporaryBeside(path, contents, error);
    if (!temporary) return false;
    staged_.emplace_back(std::move(*temporary), path);
    return true;
}

bool FileSet::Commit(std::string* error) {
    std::string journal(kJournalHeader);
    for (const auto& [temporary, path] : staged_) {
        journal += temporary;
        journal.push_back('\0');
        journal += path;
        journal.push_back('\0');
    }
    // The moment of replacement: once the journal is on disk, the set is done.
    if (!WriteFileAtomically(journal_, journal, nullptr, error)) {
        // The journal write got `error` as its `reason` argument, so it holds the bare cause and
        // the path is put in front just once.
        if (error != nullptr) *error = journal_ + ": " + *error;
        return false;
    }
    committed_ = true;
    // The journal may go only after FinishRenames has flushed the folders; removed sooner, a crash
    // could lose renames with nothing left to repeat them from.
    if (!FinishRenames(staged_, error)) return false;
    ::unlink(journal_.c_str());
    // Should the removal itself be lost in a crash, the next start finds the temporaries gone and
    // has nothing left to rename.
    SyncFolder(FolderOf(journal_));
    return true;
}

void RecoverInterruptedWrites(const std::string& folder) {
    for (const std::string& name : ListFiles(folder, kJournalSuffix)) {
        const std::string path = JoinPath(folder, name);
        const std::optional<std::string> text = ReadWholeFile(path);
        // A journal that cannot be read is left where it is.
        if (!text) continue;
        const auto pairs = ReadJournal(*text);
        if (pairs && !FinishRenames(*pairs, nullptr)) continue; // kept for the next start
        ::unlink(path.c_str());
    }
    // Must follow the journals: a temporary named in one may be older than the limit, and if it
    // were deleted first, FinishRenames would take it for renamed.
    RemoveStaleTemporaries(folder);
    for (const std::string& name : ListSubdirectories(folder))
        RemoveStaleTemporaries(JoinPath(folder, name));
}

} // namespace kiv
