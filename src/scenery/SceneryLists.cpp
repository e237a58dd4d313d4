/*
 * Keeps scenery lists, text files with one BGL path per line in the program directory, and loads
 * the database from them. Loading clears the database, takes the compiled form when it is newer
 * than the list, and otherwise reads the entries one by one. Searching walks folders and appends
 * new paths to the current list, using the document itself as a scratch area. Much of the state is
 * shared through the document: the list name, the current file, the probe settings and the mark
 * for the compiled form.
 */
#include "scenery/SceneryLists.h"

#include "database/CompiledList.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"
#include "platform/TextCase.h"
#include "platform/TextLines.h"
#include "scenery/BglReader.h"

#include <cstdio>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace kiv {

namespace {

std::string ListPath(const CKivDoc& doc, std::string_view name) {
    return JoinPath(doc.programDirectory(), name);
}

// A bare name in a list means a file of the program directory.
std::string ResolveListEntry(const CKivDoc& doc, const std::string& entry) {
    // Only a leading '/' makes an entry absolute; a relative path with folders in it is also taken
    // from the program directory.
    return !entry.empty() && entry.front() == '/' ? entry : JoinPath(doc.programDirectory(), entry);
}

// Said when a list file cannot be rewritten; the path follows.
constexpr const char* kCouldNotSaveList = "Could not save scenery list to ";

// Replaces the whole list, so callers pass the old entries along with the new ones. On failure the
// reason is left in the error argument for the caller to report.
bool WriteSceneryListFile(const std::string& path, const std::vector<std::string>& entries,
                          std::string& error) {
    std::string contents;
    for (const std::string& entry : entries) contents += entry + "\r\n";
    return WriteFileAtomically(path, contents, nullptr, &error);
}

// A failed write is only reported; the list just loaded stays in use.
void RememberLastList(CKivDoc& doc) {
    ProfileFile settings(JoinPath(doc.programDirectory(), kSettingsFileName));
    if (!settings.WriteString("View", "lastSceneryList", doc.sceneryListName))
        doc.notifier().WriteFailed(settings.path(), settings.writeError());
}

// The database's waypoint and route files, the type indexes and the ICAO
// names, as every way of loading ends.
void FinishDatabase(CKivDoc& doc) {
    doc.waypointFilesLoaded = 0;
    doc.LoadWaypointRouteFiles();
    doc.RebuildTypeIndexes();
    doc.LoadAirportNames();
}

// The files of a list, one after another, into the cleared database.
void LoadListEntries(CKivDoc& doc, const std::vector<std::string>& entries) {
    // Whatever compiled form the list has, it is not what is being loaded now.
    doc.compiledListCurrent = 0;
    // The index starts at 1 and advances only after a file was read, so it is one ahead of the
    // count at the end: two files read out of three leave it at 3, and the status shows 2.
    doc.currentFileIndex = 1;
    for (const std::string& entry : entries) {
        const std::string path = ResolveListEntry(doc, entry);
        doc.currentFile = path;
        // Entered before the read and taken out again on failure, so the index and the list of
        // sources advance together.
        doc.sourceFiles.push_back(path);
        doc.notifier().Status("Loading " + std::string(TrimTrailingSpace(path)));
        // A file that cannot be read has been reported; the rest of the list still loads.
        if (ReadBglFile(doc, path) != kBglRead) {
            doc.sourceFiles.pop_back();
            continue;
        }
        ++doc.currentFileIndex;
    }
    FinishDatabase(doc);
    doc.notifier().Status(FilesLoadedStatus(doc.currentFileIndex - 1, doc.recordCount));
    if (doc.views.setTitle) doc.views.setTitle(SceneryListTitle(doc.sceneryListName));
    doc.currentFile.clear();
}

struct FolderIdentity {
    dev_t device;
    ino_t inode;
    // Orders by device first and by inode within a device, the strict order std::set needs to
    // recognise a folder it already holds.
    bool operator<(const FolderIdentity& other) const {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

struct SearchState {
    // The caller's own list: paths found are appended to it directly, and known must gain the same
    // path each time.
    std::vector<std::string>& entries;
    std::unordered_set<std::string> known; // entries lower-cased
    bool recurse;
    // Keeps a new file only if reading it yields records, which means the database is cleared for
    // each file tried.
    bool skip;
    std::set<FolderIdentity> visited; // a link back up the tree is searched once
};

// Subfolders are searched before the folder's own files. A trailing slash is dropped, except for
// the root, which consists of nothing else.
void SearchFolder(CKivDoc& doc, std::string directory, SearchState& state) {
    if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    doc.notifier().Status("Searching " + directory);
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0 ||
        !state.visited.insert({info.st_dev, info.st_ino}).second)
        return;
    if (state.recurse)
        for (const std::string& name : ListSubdirectories(directory))
            SearchFolder(doc, JoinPath(directory, name), state);
    for (const std::string& name : ListFiles(directory, ".bgl")) {
        const std::string path = JoinPath(directory, name);
        // Compared without regard to case, so of two paths that differ only in case the first one
        // met is kept.
        if (state.known.count(AsciiLower(path)) != 0) continue;
        if (state.skip) {
            // Cleared for every candidate, so that the record count tested below belongs to this
            // file alone.
            doc.ClearDatabase();
            ReadBglFile(doc, path);
            if (doc.views.setTitle) doc.views.setTitle(path);
            if (doc.recordCount == 0) continue;
        }
        state.entries.push_back(path);
        state.known.insert(AsciiLower(path));
    }
}

} // namespace

std::vector<std::string> SceneryListEntries(std::string_view contents) {
    std::vector<std::string> entries;
    // Paths are the file system's bytes, any of them: a 0xFF byte is part of a name.
    for (std::string& line : SplitLines(contents))
        if (!line.empty()) entries.push_back(std::move(line));
    return entries;
}

// A file that cannot be read gives the same empty result as an empty list. Adding to a list relies
// on this to start a new one; LoadSceneryList needs the difference and tests the file itself
// first.
std::vector<std::string> ReadSceneryListFile(const std::string& path) {
    const std::optional<std::string> contents = ReadWholeFile(path);
    if (!contents) return {};
    return SceneryListEntries(*contents);
}

void LoadSceneryList(CKivDoc& doc) {
    doc.ClearDatabase();
    if (doc.views.resetZoom) doc.views.resetZoom();
    if (doc.views.emptyPlan) doc.views.emptyPlan();
    const std::string listPath = ListPath(doc, doc.sceneryListName);
    const std::string compiledPath = listPath + ".c";
    // If the compiled form is older or fails to load, the text list is read instead. When it does
    // load, only the airport names are added, and the steps of FinishDatabase are not run.
    if (IsFileNewer(compiledPath, listPath) && doc.LoadCompiledList(compiledPath)) {
        doc.LoadAirportNames();
        RememberLastList(doc);
        return;
    }

    // Even without a list the database gets its waypoint and route files, but the name is not
    // remembered as the last list.
    if (!FileExists(listPath) || access(listPath.c_str(), R_OK) != 0) {
        doc.notifier().Message("Could not load scenery list from " + doc.sceneryListName);
        FinishDatabase(doc);
    } else {
        LoadListEntries(doc, ReadSceneryListFile(listPath));
        RememberLastList(doc);
    }
    if (doc.views.zoomToFit) doc.views.zoomToFit();
}

// Loads a list held in memory. There is no file behind it, so no compiled form is looked for and
// the name is not saved in the settings.
void LoadEmbeddedList(CKivDoc& doc, const std::string& name, std::string_view contents) {
    doc.ClearDatabase();
    if (doc.views.resetZoom) doc.views.resetZoom();
    if (doc.views.emptyPlan) doc.views.emptyPlan();
    doc.sceneryListName = name;
    LoadListEntries(doc, SceneryListEntries(contents));
    if (doc.views.zoomToFit) doc.views.zoomToFit();
}

void LoadNamedList(CKivDoc& doc, const std::string& name) {
    doc.sceneryListName = name;
    LoadSceneryList(doc);
}

// A file already listed counts as success and the list is not rewritten. Otherwise the path goes
// to the end, which keeps the loading order of the others.
bool AddCurrentFileToList(CKivDoc& doc) {
    const std::string listPath = ListPath(doc, doc.sceneryListName);
    std::vector<std::string> entries = ReadSceneryListFile(listPath);
    for (const std::string& entry : entries)
        if (EqualsIgnoringCase(entry, doc.currentFile)) return true;
    entries.push_back(doc.currentFile);
    if (std::string error; !WriteSceneryListFile(listPath, entries, error)) {
        // The file is not in the list: a silent failure would look like success.
        doc.notifier().WriteFailed(listPath, error, MessageIcon::Warning,
                                   std::string(kCouldNotSaveList) + listPath);
        return false;
    }
    doc.compiledListCurrent = 0;
    return true;
}

// Replaces the open document: it ends with a new, empty one. The directory is tested before any
// setting changes, so the early return has nothing to restore.
BglSearchResult SearchForBglFiles(CKivDoc& doc, const BglSearchOptions& options) {
    if (!IsDirectory(options.directory)) {
        doc.notifier().Message(options.directory + " is not a valid directory");
        return {};
    }
    const int savedAfdOnly = doc.afdOnly;
    doc.probeMode = 1;
    doc.afdOnly = options.afdOnly ? 1 : 0;

    const std::string listPath = ListPath(doc, doc.sceneryListName);
    std::vector<std::string> entries = ReadSceneryListFile(listPath);
    // The search only appends, so the growth is the number of new files: 12 entries before and 15
    // after make 3.
    const size_t oldCount = entries.size();
    SearchDirectory(doc, options.directory, entries, options.recurse, options.skipWithoutNavaids);
    std::string error;
    const bool saved = WriteSceneryListFile(listPath, entries, error);

    // The new document forgets the list's name; the message still names it.
    const std::string listName = doc.sceneryListName;
    doc.OnNewDocument();
    if (doc.views.setTitle) doc.views.setTitle("Untitled");
    doc.notifier().Status("Ready");
    const int newFiles = static_cast<int>(entries.size() - oldCount);
    if (saved) {
        char text[600];
        // A very long list name is cut to fit the buffer.
        std::snprintf(text, sizeof text, "%d new files found and added to scenery list %s",
                      newFiles, listName.c_str());
        doc.notifier().Message(text);
    } else {
        // The files found are not in the list: say so rather than report them added.
        doc.notifier().WriteFailed(listPath, error, MessageIcon::Warning,
                                   std::string(kCouldNotSaveList) + listPath);
    }
    // Put back only here, at the end, so a return added in between would have to restore both
    // settings as well.
    doc.probeMode = 0;
    doc.afdOnly = savedAfdOnly;
    // When the list could not be saved the count is 0, although the search did run.
    return {true, saved ? newFiles : 0};
}

void SearchDirectory(CKivDoc& doc, const std::string& directory, std::vector<std::string>& entries,
                     bool recurse, bool skip) {
    SearchState state{entries, {}, recurse, skip, {}};
    // Seeds the lookup with the entries already listed, so a path found again is not appended
    // twice.
    for (const std::string& entry : entries) state.known.insert(AsciiLower(entry));
    SearchFolder(doc, directory, state);
}

// Checks a name and returns it without creating the file. Typing alps gives alps.lst, a name
// already ending in .LST is kept as typed, and empty input becomes .lst and is refused.
std::optional<std::string> NewSceneryListName(CKivDoc& doc, std::string_view typed) {
    std::string name(typed);
    if (!EndsWithIgnoringCase(name, ".lst")) name += ".lst";
    // A list lives in the program directory: its name cannot lead elsewhere.
    if (name.find('/') != std::string::npos || name == ".lst") {
        doc.notifier().Message(name + " is not a valid scenery list name");
        return std::nullopt;
    }
    for (const std::string& existing : ListFiles(doc.programDirectory(), ".lst"))
        if (existing == name) {
            doc.notifier().Message(name + " already exists!");
            return std::nullopt;
        }
    return name;
}

std::vector<std::string> ExtraSceneryLists(const std::string& programDirectory) {
    std::vector<std::string> lists;
    for (std::string& name : ListFiles(programDirectory, ".lst"))
        if (!EqualsIgnoringCase(name, kDefaultListName)) lists.push_back(std::move(name));
    return lists;
}

// Ids lie in one block per action, each as long as the number of extra lists. With 4 lists, action
// 2 on list 1 has the offset 2 * 4 + 1 = 9.
int ListCommandId(ListAction action, int list, int extraListCount) {
    return kFirstListCommand + static_cast<int>(action) * extraListCount + list;
}

std::optional<ListCommand> DecodeListCommand(int id, int extraListCount) {
    // Rejects a count of zero before it is used as a divisor, and ids outside the three blocks:
    // with 4 lists the offsets 0 to 11 are valid.
    if (extraListCount <= 0 || id < kFirstListCommand ||
        id >= kFirstListCommand + 3 * extraListCount)
        return std::nullopt;
    const int offset = id - kFirstListCommand;
    // Undoes ListCommandId: offset 9 with 4 lists gives 9 / 4 = action 2 and 9 % 4 = list 1. Both
    // must be given the same count, or the id leads to another command.
    return ListCommand{static_cast<ListAction>(offset / extraListCount), offset % extraListCount};
}

// Passes the dropped paths through a temporary list file, so they load like any named list. The
// file is written before the database is cleared, so a failed write leaves the open data in place.
void LoadDroppedFiles(CKivDoc& doc, const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    const std::string listPath = ListPath(doc, kDroppedListName);
    if (std::string error; !WriteSceneryListFile(listPath, paths, error)) {
        doc.notifier().WriteFailed(listPath, error, MessageIcon::None,
                                   "Could not load scenery list from " +
                                       std::string(kDroppedListName));
        return;
    }
    LoadNamedList(doc, kDroppedListName);
    ::unlink(listPath.c_str());
}

} // namespace kiv
