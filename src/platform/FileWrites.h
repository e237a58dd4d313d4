#pragma once
// The steps that every replacing write of a file shares (Files and FileSet):
// writing all of a buffer to a descriptor, the permissions the new file
// takes, and flushing the folder after the rename.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace kiv {

// Flushes `folder` (empty: the current one), so that a rename into it
// survives a crash of the system. Some file systems cannot flush a folder;
// the file itself is on disk already, so that is not a failure.
void SyncFolder(const std::string& folder);

// Writes every byte of `contents`, again after an interrupted write; false on
// any other failure (errno tells why).
bool WriteAll(int fd, std::string_view contents);

// Permissions for the new file: those of the file it replaces, else what a
// plain fopen would give under the current umask.
mode_t ModeFor(const std::string& path);

} // namespace kiv
