#pragma once
// Whole-file reads and writes and file times, as the program's own files need
// them. Every file the program rewrites goes through WriteFileAtomically, so a
// crash or a full disk never leaves a half-written file behind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes `contents` to a temporary file in the same folder, flushes it to
// disk and renames it over `path`. On failure the old file is untouched, the
// temporary file is removed, false is returned and `error` (when given) says why.
bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         std::string* error = nullptr);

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
