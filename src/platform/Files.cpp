/*
 * Wraps the POSIX file calls and directory listings, reporting failure through return values and
 * optional texts. Reading goes through OpenFileForReading, which accepts regular files only.
 * Replacing writes a temporary beside the target, flushes it, renames it over the target and then
 * flushes the folder; the write, permission and folder steps are shared with FileSet. The queries
 * at the end treat whatever they cannot examine as absent.
 */
#include "platform/Files.h"

#include "platform/FileSet.h"
#include "platform/FileWrites.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kiv {

namespace {

// `error` gets the full sentence and `reason` only the cause, for a caller that adds its own
// context. Either may be null.
void SetError(std::string* error, std::string* reason, const std::string& what,
              const std::string& why) {
    if (error != nullptr) *error = what + ": " + why;
    if (reason != nullptr) *reason = why;
}

// Reads errno at the call, so it has to run before cleanup such as close or unlink can change it.
void SetError(std::string* error, std::string* reason, const std::string& what) {
    SetError(error, reason, what, std::strerror(errno));
}

// Opening the file, rather than only asking for its time, makes one that cannot be read count as
// having none. `time` is left alone on failure.
bool ReadableModificationTime(const std::string& path, timespec& time) {
    const int fd = OpenFileForReading(path);
    if (fd < 0) return false;
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (ok) time = info.st_mtim;
    return ok;
}

void SyncFolderOf(const std::string& path) {
    SyncFolder(std::filesystem::path(path).parent_path().string());
}

const char* NotRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? "is a directory" : "is not a regular file";
}

} // namespace

void SyncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: neither a failed open nor a failed fsync reaches the caller.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the 6 from
// offset 4.
bool WriteAll(int fd, std::string_view contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            // Nothing was written by the interrupted call, so `done` stays and the same bytes are
            // offered again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Permissions for the new file: those of the file it replaces, else what a
// plain fopen would give under the current umask.
mode_t ModeFor(const std::string& path) {
    struct stat info {};
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    // The umask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Returns a descriptor that the caller must close, or -1. The type is checked on the open
// descriptor and not on the path, so the answer holds for the very file that will be read.
int OpenFileForReading(const std::string& path, std::string* error) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error != nullptr) *error = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = errno;
        if (error != nullptr)
            *error = S_ISREG(info.st_mode) ? std::strerror(code) : NotRegularReason(info.st_mode);
        ::close(fd);
        return -1;
    }
    // A regular file never blocks; reads after this are plain reads.
    const int flags = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK served the open alone and is cleared before the caller sees the descriptor.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// An empty file gives an empty string, while a failure gives nothing. Reading goes on in 64 KiB
// pieces until the end is reached, without relying on a size asked for beforehand.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    const int fd = OpenFileForReading(path, error);
    if (fd < 0) return std::nullopt;
    std::string contents;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error != nullptr) *error = std::strerror(errno);
            ::close(fd);
            // What was read before the error is dropped, so a caller never takes part of a file
            // for the whole.
            return std::nullopt;
        }
        if (n == 0) break;
        contents.append(buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    return contents;
}

// Until the rename the old file is untouched, and each failure on the way removes the temporary.
// False therefore means that `path` still has its former contents.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error,
                         std::string* reason) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        SetError(error, reason, "cannot replace " + path, NotRegularReason(existing.st_mode));
        return false;
    }
    // The same naming as in WriteTemporaryBeside, so that a temporary left by a killed writer is
    // recognised and removed by RecoverInterruptedWrites.
    std::string temporary = path + std::string(kTemporaryMark) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        SetError(error, reason, "cannot create a file beside " + path);
        return false;
    }
    const bool written =
        WriteAll(fd, contents) && ::fchmod(fd, ModeFor(path)) == 0 && ::fsync(fd) == 0;
    if (!written) SetError(error, reason, "cannot write " + path);
    // Closed even after a failed write, so the descriptor does not leak; the line below reports a
    // close error only if nothing was reported yet.
    const bool closed = ::close(fd) == 0;
    if (written && !closed) SetError(error, reason, "cannot write " + path);
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        SetError(error, reason, "cannot replace " + path);
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is in place by now, so a folder that cannot be flushed does not turn the result
    // into a failure.
    SyncFolderOf(path);
    return true;
}

// True only when `a` is strictly newer: equal times, or either file being unreadable, give false.
// With equal seconds the nanoseconds decide, so 100 s + 500 ns is newer than 100 s + 200 ns.
bool IsFileNewer(const std::string& a, const std::string& b) {
    timespec timeA{}, timeB{};
    if (!ReadableModificationTime(a, timeA) || !ReadableModificationTime(b, timeB)) return false;
    if (timeB.tv_sec != timeA.tv_sec) return timeB.tv_sec < timeA.tv_sec;
    return timeB.tv_nsec < timeA.tv_nsec;
}

// stat follows links, so a link to a regular file counts; a folder or a link that leads nowhere
// does not.
bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Gives bare names, to be joined with the folder by the caller. A folder that cannot be opened
// gives an empty list, and an error midway ends the list with the names found so far.
std::vector<std::string> ListFiles(const std::string& directory, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        // A link that leads nowhere is listed, so that its reader says it cannot open it.
        std::error_code typeError;
        // status follows the link, so one without a target comes back as not_found.
        const std::filesystem::file_type type = entry->status(typeError).type();
        if (EndsWithIgnoringCase(name, extension) &&
            (type == std::filesystem::file_type::regular ||
             type == std::filesystem::file_type::not_found))
            names.push_back(std::move(name));
    }
    // The directory's own order is unspecified; sorting makes the result repeatable, and with it
    // the order in which recovery takes the journals.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListSubdirectories(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        // Links to folders are included, as is_directory follows them; the iterator itself leaves
        // out "." and "..".
        if (entry->is_directory(typeError)) names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // "data" and "data/" both give "data/a.ini" for "a.ini". An empty directory adds no slash,
    // which would turn a relative name into one at the root.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

} // namespace kiv
