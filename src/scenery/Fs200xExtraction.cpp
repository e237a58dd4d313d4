/*
 * Gathers waypoints and airways from the .bgl files below a folder and turns them into the
 * program's own text files. One Extraction object does one job: Run lists the files, ScanFile
 * merges what each yields into a waypoint table and a route list, duplicate routes are dropped,
 * and three texts are written before the database loads them again. The order matters, because
 * segments are looked up in the finished table. A damaged scenery file costs only its own
 * contents, while a failed write ends the job.
 */
#include "scenery/Fs200xExtraction.h"

#include "geo/Geodesy.h"
#include "platform/CLocaleText.h"
#include "platform/Files.h"
#include "platform/MappedFile.h"
#include "platform/TextLines.h"
#include "scenery/NavSections.h"

#include <array>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>

namespace kiv {

namespace {

// Files of this size or less cannot hold a section table.
constexpr off_t kSmallestNavFile = 122;
// Consecutive airway points this far apart or more are not joined.
constexpr double kLongestSegmentMetres = 3000000;

// The airway files that allRoutes.rt replaces, with their compiled companions.
constexpr std::array<const char*, 9> kReplacedRouteFiles = {
    "VCanada.rt",   "VCanada.rt.c", "JCanada.rt",   "JCanada.rt.c",  "victors.rt",
    "victors.rt.c", "jetways.rt",   "jetways.rt.c", "allRoutes.rt.c"};

// Holds the state of a single job. The visited folders, the table and the routes are not reset by
// Run, so a second job needs a new object.
class Extraction {
public:
    Extraction(CKivDoc& doc, std::string folder)
        : doc_(doc), notifier_(doc.notifier()), folder_(std::move(folder)) {}

    std::optional<Fs200xExtraction> Run() {
        if (folder_.empty()) {
            notifier_.Message("FS200x does not seem to be installed");
            return std::nullopt;
        }
        if (!IsDirectory(folder_)) {
            notifier_.Message("Could not find the FS200x folder " + folder_ + "\n");
            return std::nullopt;
        }
        std::vector<std::string> files;
        CollectBglFiles(folder_, files);
        notifier_.Status("");
        for (const std::string& path : files) ScanFile(path);

        notifier_.Status("Checking for duplicate routes");
        RemoveDuplicateRoutes();
        const Fs200xExtraction counts{static_cast<int>(table_.size()),
                                      static_cast<int>(routes_.size())};
        // Checked before anything is written, so that a folder without usable scenery cannot
        // replace good files with empty ones.
        if (counts.waypoints == 0 && counts.routes == 0) {
            notifier_.Message("No FS200x waypoints or routes found in " + folder_ +
                              "\nThe waypoint and route files are left as they were\n");
            Finish(counts);
            return std::nullopt;
        }
        if (!WriteFiles()) {
            notifier_.Status("Ready");
            return std::nullopt;
        }
        notifier_.Status("Reloading and recompiling waypoints");
        doc_.waypointFilesLoaded = 0;
        doc_.LoadWaypointRouteFiles();
        doc_.RebuildTypeIndexes();
        notifier_.Beep();
        Finish(counts);
        return counts;
    }

private:
    void Finish(const Fs200xExtraction& counts) {
        notifier_.Status(
            FormatCLocale("%d waypoints found, %d routes found", counts.waypoints, counts.routes));
    }

    // Subfolders first, then the folder's own files. A folder reached twice
    // (through a link) is walked once, so a link loop cannot trap the walk.
    void CollectBglFiles(const std::string& folder, std::vector<std::string>& files) {
        // Device and inode identify the folder whatever path led to it. A folder that cannot be
        // examined is passed over without a message.
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 ||
            !visited_.emplace(info.st_dev, info.st_ino).second)
            return;
        notifier_.Status("Searching " + folder);
        // The order decides conflicts: a later position of a key replaces the earlier one in the
        // table, so a folder's own files win over those of its subfolders.
        for (const std::string& sub : ListSubdirectories(folder))
            CollectBglFiles(JoinPath(folder, sub), files);
        for (const std::string& name : ListFiles(folder, ".bgl"))
            files.push_back(JoinPath(folder, name));
    }

    void ScanFile(const std::string& path) {
        notifier_.Status("Extracting waypoint and route data from " + path);
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            notifier_.Message("Could not open " + path + "\n");
            return;
        }
        if (info.st_size < kSmallestNavFile) return;
        MappedFile file;
        if (!file.Open(path)) {
            if (file.failure() == MappedFile::Failure::Map)
                notifier_.Message("Could not map file: " + path +
                                  "\nMaybe your virtual memory setting is too low");
            else
                notifier_.Message("Could not open " + path + "\n");
            return;
        }
        NavSectionContents contents = ReadNavSections(file.reader());
        // Tested before the table or the route list is touched, so nothing read ahead of the
        // damage gets into the result.
        if (contents.damagedAt) {
            notifier_.Message(FormatCLocale("Damaged waypoint or route data in %s at offset %zu, "
                                            "file skipped\n",
                                            path.c_str(), *contents.damagedAt),
                              MessageIcon::Warning);
            return;
        }
        for (const auto& [key, position] : contents.waypoints) table_.Put(key, position);
        for (std::string& route : contents.routes) routes_.push_back(std::move(route));
    }

    // A route equal to an earlier one is replaced by the last route, and that
    // place is looked at again.
    void RemoveDuplicateRoutes() {
        // Example: with A, B, A, C the second A is found at place 2, C is moved there and the list
        // shrinks to A, B, C; place 2 is then tested again, as C might be a duplicate too. Each
        // step either advances or shortens the list, so the loop ends. The order of the routes is
        // not kept.
        std::unordered_set<std::string> earlier;
        size_t at = 0;
        while (at < routes_.size()) {
            if (earlier.count(routes_[at]) == 0) {
                earlier.insert(routes_[at]);
                ++at;
                continue;
            }
            // When the duplicate is itself the last route there is nothing to move in, and the
            // test avoids moving a string onto itself.
            if (at + 1 < routes_.size()) routes_[at] = std::move(routes_.back());
            routes_.pop_back();
        }
    }

    // One line per key, in the order the keys were first seen. The key K1ABCDE gives the name
    // ABCDE, and a shorter name is padded with blanks on the left to five characters. Two regions
    // that share an identifier give two lines with the same name.
    std::string WaypointText() const {
        std::string text;
        for (const auto& [key, position] : table_.entries()) {
            // The region characters are not part of the name.
            const std::string name = key.size() > 2 ? key.substr(2) : std::string();
            // A name the waypoint reader could not read back would end its
            // reading of the whole file.
            if (name.empty()) continue;
            text += FormatCLocale("%5s\t%lf\t%lf\n", name.c_str(), position.lat, position.lon);
        }
        return text;
    }

    std::string RouteText() const {
        std::string text;
        for (const std::string& route : routes_) text += route + "\n";
        return text;
    }

    // Turns each route into pairs of positions, one line per pair, headed by the airway's name.
    // The first word is that name and the rest are waypoint keys, which works because blanks
    // inside names and keys were made '_' when they were read.
    std::string SegmentText() const {
        std::string text;
        for (const std::string& route : routes_) {
            const std::vector<std::string> words = SplitWords(route);
            if (words.empty()) continue;
            const WaypointPosition* previous = nullptr;
            for (size_t i = 1; i < words.size(); ++i) {
                const WaypointPosition* point = table_.Find(words[i]);
                // An unknown waypoint leaves the previous one in place, so the airway is joined
                // across the gap: with B unknown, A B C gives the segment from A to C.
                if (point == nullptr) continue;
                if (previous != nullptr) {
                    const double metres =
                        GreatCircleMetres(previous->lat, previous->lon, point->lat, point->lon);
                    // Two keys at the same position give no segment, and neither does a pair 3000
                    // km or more apart.
                    if (metres > 0 && metres < kLongestSegmentMetres)
                        text += FormatCLocale("%s %lf %lf %lf %lf\n", words[0].c_str(),
                                              previous->lat, previous->lon, point->lat, point->lon);
                }
                // Moves on even when the segment was dropped, so the next one starts at this
                // point. The pointer stays valid because the table does not change while the text
                // is built.
                previous = point;
            }
        }
        return text;
    }

    // Runs of blanks and tabs count as one separator, and leading or trailing ones give no empty
    // words.
    static std::vector<std::string> SplitWords(const std::string& text) {
        std::vector<std::string> words;
        size_t at = 0;
        while (at < text.size()) {
            const size_t start = text.find_first_not_of(" \t", at);
            if (start == std::string::npos) break;
            // After the last word the search finds nothing and returns the largest size_t value;
            // the minimum turns that into the end of the text.
            const size_t end = std::min(text.find_first_of(" \t", start), text.size());
            words.push_back(text.substr(start, end - start));
            at = end;
        }
        return words;
    }

    bool Write(const char* name, const std::string& text) {
        const std::string path = JoinPath(doc_.programDirectory(), name);
        std::string error;
        if (WriteFileAtomically(path, ToCrLf(text), nullptr, &error)) return true;
        notifier_.WriteFailed(path, error, MessageIcon::Warning);
        return false;
    }

    // A file that is not there is no error for std::filesystem::remove, so a message appears only
    // when an existing file could not be deleted. Such a failure does not stop the job.
    void Remove(const char* name) {
        const std::string path = JoinPath(doc_.programDirectory(), name);
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error)
            notifier_.Message(
                FormatCLocale("Could not remove %s\n%s", path.c_str(), error.message().c_str()),
                MessageIcon::Warning);
    }

    // Each file replaces the old one whole; the files it replaces go only
    // once the new one is written, so a failure leaves them as they were.
    bool WriteFiles() {
        notifier_.Status("Writing new waypoint file");
        if (!Write(kWorldWaypointFile, WaypointText())) return false;
        Remove("World.wpt.c");
        notifier_.Status("Writing new route file");
        if (!Write(kRouteTextFile, RouteText())) return false;
        notifier_.Status("Looking up route locations");
        if (!Write(kAllRoutesFile, SegmentText())) return false;
        for (const char* name : kReplacedRouteFiles) Remove(name);
        return true;
    }

    CKivDoc& doc_;
    Notifier& notifier_;
    std::string folder_;
    // An inode number is unique only within its device, so both are kept.
    std::set<std::pair<dev_t, ino_t>> visited_;
    WaypointTable table_;
    // Route texts of all files read, duplicates included until RemoveDuplicateRoutes has run.
    std::vector<std::string> routes_;
};

} // namespace

std::string Fs200xFolder(const ProfileFile& settings) {
    for (const char* key : {"fs2004Folder", "fs2002Folder", "fs2000Folder"}) {
        std::string folder = settings.GetString("Plan", key, "");
        if (!folder.empty()) return folder;
    }
    return {};
}

// The lock argument has no name because it is not used here; it makes the caller show that the map
// is held.
std::optional<Fs200xExtraction> ExtractFs200xWaypointsAndRoutes(CKivDoc& doc,
                                                                const std::string& simulatorFolder,
                                                                const MapLockHold&) {
    return Extraction(doc, simulatorFolder).Run();
}

} // namespace kiv
