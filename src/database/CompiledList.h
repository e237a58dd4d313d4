#pragma once
// The compiled form of a scenery list: a binary snapshot of the database
// stored beside the list as its name + ".c" and loaded instead of the list's
// BGL files while it is newer than the list (CKivDoc::SaveCompiledList,
// LoadCompiledList, DeleteCompiledList).
//
// Layout, little-endian, no header: int32 name count N; N times an int32
// length L and L bytes of a sourceFiles entry; int32 record count R; R
// NavaidRecords of 112 bytes each, as laid out in memory; int32 the value of
// waypointFilesLoaded.

#include <cstddef>
#include <string>
#include <string_view>

namespace kiv {

class CKivDoc;

// The longest file name the format holds (the Windows path limit).
inline constexpr size_t kCompiledNameMax = 259;

// The program directory's sceneryListName + ".c".
std::string CompiledListPath(const CKivDoc& doc);

// "%d files loaded, %d items in database": the status once a list is loaded.
std::string FilesLoadedStatus(int files, int items);
// "Scenery List: " + the list's name: the document title once it is loaded.
std::string SceneryListTitle(std::string_view listName);

} // namespace kiv
