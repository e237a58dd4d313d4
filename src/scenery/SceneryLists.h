#pragma once
// Scenery lists: text files of BGL paths in the program directory (Kiv.lst
// and any number of other *.lst). Loading one makes its files the database;
// the current file can be added to a list; a folder tree can be searched for
// BGL files (optionally only those with navaids) that are added to a list.
// Paths are kept as found and compared without regard to case.

#include "database/KivDoc.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

inline constexpr const char* kDefaultListName = "Kiv.lst";
inline constexpr const char* kDroppedListName = "Dropped.lst";

// The non-empty lines of a list file (LF or CR LF), each the bytes of a
// path as they are, whatever they are; a file that cannot be read has none.
std::vector<std::string> ReadSceneryListFile(const std::string& path);
// The same entries from a list's text.
std::vector<std::string> SceneryListEntries(std::string_view contents);

// Loads the list named by doc.sceneryListName: from its compiled form while
// that is newer than the list, else file by file. A file that cannot be read
// is reported and passed over; the files after it still load.
void LoadSceneryList(CKivDoc& doc);
void LoadNamedList(CKivDoc& doc, const std::string& name);
// Loads a list that lives inside another file (an old plan) as the list
// `name` would load from its file, without a compiled form, and without
// making it the list to load at the next start: there is no such file.
void LoadEmbeddedList(CKivDoc& doc, const std::string& name, std::string_view contents);

// Appends doc.currentFile to the current list unless it is already there.
// False, having said so, when the list could not be written.
bool AddCurrentFileToList(CKivDoc& doc);

struct BglSearchOptions {
    std::string directory;
    bool recurse = true;
    bool skipWithoutNavaids = true;
    bool afdOnly = false;
};

struct BglSearchResult {
    bool validDirectory = false; // false: "%s is not a valid directory" was shown
    int newFiles = 0;
};

// Searches options.directory for BGL files and adds the new ones to the
// current list, then starts a new document. The dialog shows itself again
// when the directory is not valid.
BglSearchResult SearchForBglFiles(CKivDoc& doc, const BglSearchOptions& options);

// Adds to `entries` every BGL file below `directory` not yet in them
// (subfolders first, each folder's files in name order); with `skip`, only
// files whose probe finds a record.
void SearchDirectory(CKivDoc& doc, const std::string& directory, std::vector<std::string>& entries,
                     bool recurse, bool skip);

// The Create dialog's name: ".lst" appended unless the name ends in it
// (any case). Nothing, after the " already exists!" message, when the
// program directory already holds a list of exactly that name.
std::optional<std::string> NewSceneryListName(CKivDoc& doc, std::string_view typed);

// The lists other than Kiv.lst in the program directory, in name order.
std::vector<std::string> ExtraSceneryLists(const std::string& programDirectory);

// The File menu's list commands for the extra lists: ids from 1524 on, one
// range per action, each `extraListCount` long.
inline constexpr int kFirstListCommand = 1524;
enum class ListAction { AddCurrentFile, Search, Load };
struct ListCommand {
    ListAction action;
    int list; // position in ExtraSceneryLists
};
int ListCommandId(ListAction action, int list, int extraListCount);
std::optional<ListCommand> DecodeListCommand(int id, int extraListCount);

// Files dropped on the map: loaded as a list of their own (Dropped.lst,
// removed again afterwards). An empty drop does nothing.
void LoadDroppedFiles(CKivDoc& doc, const std::vector<std::string>& paths);

} // namespace kiv
