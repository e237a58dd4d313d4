#pragma once
// Several files replaced as one: a reader, or a start after a crash, sees
// either all of the old files or all of the new ones. Each new file is
// written and flushed beside the one it replaces first; then a journal naming
// every replacement is written, and from that moment the set counts as
// replaced: the files are renamed into place in the order they were staged,
// the folders flushed and the journal removed. A start that finds a journal
// (the writer was killed while renaming) finishes the renames; temporaries
// without a journal are what a killed writer left, and are removed.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv {

// Every temporary file the program writes is named after the file it will
// replace: NAME + kTemporaryMark + six random characters.
inline constexpr std::string_view kTemporaryMark = ".kivtmp-";
// The journal of a set of replacements: NAME + kJournalSuffix in the folder
// the writer chose.
inline constexpr std::string_view kJournalSuffix = ".kivjournal";
// A temporary this old belongs to no writer that is still at work.
inline constexpr std::chrono::minutes kStaleTemporaryAge{15};

// Writes `contents` to a new temporary file beside `path` (mode as the file
// it replaces has, else as a new file gets), flushed to disk. Its path, or
// nothing with the system's reason in `error`.
std::optional<std::string> WriteTemporaryBeside(const std::string& path, std::string_view contents,
                                                std::string* error = nullptr);

class FileSet {
public:
    // `journal`: the path of the journal while the renames are made.
    explicit FileSet(std::string journal) : journal_(std::move(journal)) {}
    // A set not committed leaves nothing behind: its temporaries go.
    ~FileSet();
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // The new contents of `path`, written beside it. False with the reason in
    // `error` (nothing of the set is replaced then, when the caller stops).
    bool Stage(const std::string& path, std::string_view contents, std::string* error = nullptr);
    // Replaces every staged file, in the order staged. False with the reason
    // when the journal cannot be written (nothing is replaced) or a rename
    // fails (the journal stays, and the next start finishes the set).
    bool Commit(std::string* error = nullptr);

private:
    std::string journal_;
    std::vector<std::pair<std::string, std::string>> staged_; // temporary, final path
    bool committed_ = false;
};

// What a start does before it reads anything in `folder`: finishes every set
// whose journal lies there, then removes the temporaries older than
// kStaleTemporaryAge from `folder` and the folders in it.
void RecoverInterruptedWrites(const std::string& folder);

} // namespace kiv
