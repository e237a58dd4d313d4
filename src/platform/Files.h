#pragma once
// Whole-file reads and writes and file times, as the program's own files need
// them. Every file the program rewrites goes through WriteFileAtomically, so a
// crash or a full disk never leaves a half-written file behind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// Opens a file for reading without ever waiting: a FIFO or a device named
// where a file belongs would block open() (or every read) for ever, so the
// open does not wait and anything but a regular file is refused. The
// descriptor, or -1 with the reason in `error` (when given): the system's,
// or "is a directory", or "is not a regular file". Every reader of the
// program's files opens them through here.
int OpenFileForReading(const std::string& path, std::string* error = nullptr);

// The whole file, or nothing (with the reason in `error`, when given) when it
// cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

// Writes `contents` to a temporary file in the same folder, flushes it to
// disk, renames it over `path` and flushes the folder, so that the rename
// lasts too. On failure the old file is untouched, the temporary file is
// removed, false is returned, `error` (when given) says which step failed for
// which file and why ("cannot write PATH: No space left on device") and
// `reason` (when given) holds the why alone, for a message that names the
// file itself. A `path` that is there but no regular file (a folder, a FIFO,
// a device) is refused, not replaced ("is a directory", "is not a regular file").
bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         std::string* error = nullptr, std::string* reason = nullptr);

// True when both files can be opened for reading, both last-write times can
// be read, and b was last written strictly earlier than a. Used as
// IsFileNewer(compiled companion, its text source).
bool IsFileNewer(const std::string& a, const std::string& b);

bool FileExists(const std::string& path);

// The names (no directory) of the files in `directory` whose names end in
// `extension` (".wpt"), compared ignoring ASCII case as Windows matches
// "*.wpt": regular files and links that lead nowhere (their readers report
// them), never folders or devices. Sorted by name, byte by byte, so that
// every run sees the same order. A directory that cannot be read has none.
std::vector<std::string> ListFiles(const std::string& directory, std::string_view extension);

// The names of the folders in `directory` (links to folders included, "."
// and ".." not), sorted by name byte by byte. None when it cannot be read.
std::vector<std::string> ListSubdirectories(const std::string& directory);

bool IsDirectory(const std::string& path);

// `directory` + "/" + `name`, without doubling a trailing slash.
std::string JoinPath(std::string_view directory, std::string_view name);

} // namespace kiv
