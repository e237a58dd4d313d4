#pragma once
// Where the simulators keep their files. The folders come from kiv.ini
// [Plan]; each is empty until the user sets it.

#include "platform/ProfileFile.h"

#include <string>

namespace kiv {

inline constexpr const char* kFs2000FolderKey = "fs2000Folder";
inline constexpr const char* kFs2002FolderKey = "fs2002Folder";
inline constexpr const char* kFs2004FolderKey = "fs2004Folder";
inline constexpr const char* kDocumentsFolderKey = "documentsFolder";

struct FsFolders {
    std::string fs2000;    // the FS2000 folder
    std::string fs2002;    // the FS2002 program folder
    std::string fs2004;    // the FS2004 program folder
    std::string documents; // the user's documents folder
};

// The four folders of [Plan]; an absent key gives an empty text.
FsFolders FsFolderLookups(const ProfileFile& settings);

// The folder the plan file dialogs open in: FS2004's "Flight Simulator
// Files" in the documents folder, else FS2002's flights/myflts, else FS2000's
// Pilots; empty when no simulator is known.
std::string FsPlanFolder(const FsFolders& folders);

} // namespace kiv
