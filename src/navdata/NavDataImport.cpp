/*
 * Turns the four source files into scenery files, text files and a scenery list. The sources are
 * read into one NavData, which is cut down to the box if one is given; the localizers are then
 * placed and the data split into tiles. The results are staged in a FileSet and replace the old
 * files together at Commit. A step that fails returns early with `ok` still false, so callers must
 * look at `ok` before the counts.
 */
#include "navdata/NavDataImport.h"

#include "navdata/NavDataReaders.h"
#include "navdata/SceneryTiles.h"
#include "platform/CLocaleText.h"
#include "platform/FileSet.h"
#include "platform/Files.h"
#include "platform/ProgramDirectory.h"
#include "platform/TextLines.h"

#include <filesystem>
#include <set>

namespace kiv::navdata {

namespace {

constexpr const char* kAirportNamesFile = "airports.dat";

// Ties a file to the versions accepted for it and the reader that understands them, so that
// ReadSources can treat the four alike.
struct SourceFile {
    const char* name; // below the source folder
    std::initializer_list<int> versions;
    bool (*read)(const NavDataFile&, NavData&, Notifier&);
};

// The gzip-compressed file when it is there, else the plain one; nothing
// when neither is.
std::optional<std::string> FindSource(const std::string& directory, const std::string& name) {
    for (const std::string& candidate : {name + ".gz", name}) {
        const std::string path = JoinPath(directory, candidate);
        if (FileExists(path)) return path;
    }
    return std::nullopt;
}

// Stops at the first source that is absent, refused or unreadable; what was read before then stays
// in `data`, which ImportNavData discards.
bool ReadSources(const std::string& directory, NavData& data, Notifier& notifier) {
    const SourceFile sources[] = {
        {"Navaids/nav.dat", {kNavDatVersion}, ReadNavDat},
        {"Navaids/fix.dat", {kFixDatVersion}, ReadFixDat},
        {"Navaids/awy.dat", {kAwyDatVersion}, ReadAwyDat},
        {"Airports/apt.dat", kAptDatVersions, ReadAptDat},
    };
    for (const SourceFile& source : sources) {
        const std::optional<std::string> path = FindSource(directory, source.name);
        if (!path) {
            notifier.Message(std::string(source.name) + " (or " + source.name + ".gz) is not in " +
                                 directory,
                             MessageIcon::Error);
            return false;
        }
        // Names the file really found: "Navaids/nav.dat" found compressed becomes
        // "Navaids/nav.dat.gz".
        const std::string label = std::filesystem::path(source.name).parent_path().string() + "/" +
                                  std::filesystem::path(*path).filename().string();
        notifier.Status("Reading " + label);
        const std::optional<NavDataFile> file =
            ReadNavDataFile(*path, label, source.versions, notifier);
        if (!file || !source.read(*file, data, notifier)) return false;
        if (!notifier.Pump()) return false;
    }
    return true;
}

// One line per fix, in the order read. Six decimals resolve about 0.1 m of latitude.
std::string WaypointText(const std::vector<Fix>& fixes) {
    std::string text;
    for (const Fix& fix : fixes)
        text += FormatCLocale("%s %.6f %.6f\n", fix.name.c_str(), fix.lat, fix.lon);
    return text;
}

// A segment listed under "J1-J501" was stored once per airway, so it gives two lines here, one for
// each name.
std::string RouteText(const std::vector<AirwaySegment>& segments) {
    std::string text;
    for (const AirwaySegment& segment : segments)
        text += FormatCLocale("%s %.6f %.6f %.6f %.6f\n", segment.airway.c_str(), segment.lat1,
                              segment.lon1, segment.lat2, segment.lon2);
    return text;
}

// The existing airports.dat as it stands, with every imported code it does
// not have yet appended: a code the user gave keeps its place.
std::string AirportNamesText(const std::string& path, const std::vector<Airport>& airports) {
    std::string text;
    std::set<std::string> known;
    if (const std::optional<std::string> old = ReadWholeFile(path)) {
        for (const std::string& line : SplitLines(*old)) {
            text += line + "\n";
            const size_t start = line.find_first_not_of(" \t");
            // Blank lines and those starting with ';' are copied above but hold no code to
            // remember.
            if (start == std::string::npos || line[start] == ';') continue;
            // When nothing follows the code the search gives npos, and substr stops at the end of
            // the line.
            known.insert(line.substr(start, line.find_first_of(" \t", start) - start));
        }
    }
    for (const Airport& airport : airports) {
        // The insert both tests and records the code, so a code that occurs twice among the
        // airports is added once. The comparison is case-sensitive.
        if (airport.icao.empty() || !known.insert(airport.icao).second) continue;
        text += FormatCLocale("%s %.6f %.6f\n", airport.icao.c_str(), airport.lat, airport.lon);
    }
    return text;
}

bool StageFile(FileSet& files, const std::string& path, std::string_view bytes,
               Notifier& notifier) {
    std::string error;
    if (files.Stage(path, bytes, &error)) return true;
    notifier.WriteFailed(path, error);
    return false;
}

} // namespace

std::string ListStem(const std::string& listName) {
    // Drops a leading folder and the last extension: "lists/World.v2.lst" gives "World.v2". The
    // fallback keeps a name whose stem is empty as it is.
    const std::string stem = std::filesystem::path(listName).stem().string();
    return stem.empty() ? listName : stem;
}

NavDataImportResult ImportNavData(const NavDataImportOptions& options, Notifier& notifier) {
    NavDataImportResult result;
    // Settles what an interrupted import left behind before this one reads airports.dat and stages
    // files of its own.
    RecoverInterruptedWrites(options.programDirectory);
    NavData data;
    if (!ReadSources(options.sourceDirectory, data, notifier)) return result;
    if (options.box) {
        KeepInside(data, *options.box);
        // An empty selection would replace the list and its files by nothing.
        if (data.stations.empty() && data.fixes.empty() && data.airports.empty() &&
            data.airways.empty()) {
            notifier.Message(kNothingInsideTheBox, MessageIcon::Error);
            return result;
        }
    }
    // Runs after the cut, so it works with the stations and runways the box has left, and before
    // the split, because the tiles point at these same stations.
    PlaceLocalizers(data);

    // Absolute, because the list names the scenery files by these paths and must not depend on the
    // working directory.
    const std::string program = std::filesystem::absolute(options.programDirectory).string();
    const std::string stem = ListStem(options.listName);
    const std::string scenery =
        std::filesystem::absolute(options.sceneryDirectory.empty() ? JoinPath(program, stem)
                                                                   : options.sceneryDirectory)
            .string();
    // Staging writes beside the target, so the folder has to exist first.
    if (!CreateDirectories(scenery)) {
        notifier.Message("Could not create the folder " + scenery, MessageIcon::Error);
        return result;
    }
    // Every file is written beside the one it replaces first; only when all
    // are there do they replace the old ones, the list last. An import cut
    // short leaves the earlier one whole, and the next start finishes or
    // clears what it left.
    FileSet files(JoinPath(program, options.listName + std::string(kJournalSuffix)));
    std::string list;
    // The tiles hold pointers into `data`; its vectors must not change while this loop runs.
    for (const SceneryTile& tile : SplitIntoTiles(data)) {
        const std::string path = JoinPath(scenery, tile.fileName);
        notifier.Status("Writing " + path);
        if (!StageFile(files, path, TileScenery(tile).Build().bytes, notifier)) return result;
        list += path + "\n";
        // Counts staged files, so it can be above 0 in a result whose `ok` is false.
        ++result.sceneryFiles;
        if (!notifier.Pump()) return result;
    }
    notifier.Status("Writing the waypoint, route and airport files");
    // Both read and replaced: AirportNamesText sees the old contents, as staging leaves the file
    // in place until Commit.
    const std::string airportNames = JoinPath(program, kAirportNamesFile);
    if (!StageFile(files, JoinPath(program, stem + ".wpt"), ToCrLf(WaypointText(data.fixes)),
                   notifier) ||
        !StageFile(files, JoinPath(program, stem + ".rt"), ToCrLf(RouteText(data.airways)),
                   notifier) ||
        !StageFile(files, airportNames, ToCrLf(AirportNamesText(airportNames, data.airports)),
                   notifier) ||
        !StageFile(files, JoinPath(program, options.listName), ToCrLf(list), notifier)) {
        return result;
    }
    // Up to here the old files are untouched; returning earlier gives up the staged set without a
    // Commit.
    if (std::string error; !files.Commit(&error)) {
        notifier.WriteFailed(options.listName, error);
        return result;
    }

    result.ok = true;
    // Counted after the cut to the box, with localizers and markers among the stations.
    result.stations = static_cast<int>(data.stations.size());
    result.airports = static_cast<int>(data.airports.size());
    for (const Airport& airport : data.airports)
        result.runways += static_cast<int>(airport.runways.size());
    result.fixes = static_cast<int>(data.fixes.size());
    // A segment shared by two airways counts twice.
    result.airwaySegments = static_cast<int>(data.airways.size());
    notifier.Status(FormatCLocale(
        "%d scenery files: %d navaids, %d airports, %d runways, %d waypoints, %d airway segments",
        result.sceneryFiles, result.stations, result.airports, result.runways, result.fixes,
        result.airwaySegments));
    return result;
}

} // namespace kiv::navdata
