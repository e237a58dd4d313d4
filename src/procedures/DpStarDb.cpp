#include "procedures/DpStarDb.h"

#include "platform/Files.h"
#include "platform/TextCase.h"
#include "procedures/ProcedureFileNames.h"

#include <algorithm>
#include <span>
#include <type_traits>

namespace kiv {

namespace {

// Trailing blanks removed, letters lower-cased: how names are matched.
std::string Comparable(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return AsciiLower(name);
}

// The first item whose `key` matches `name`, or nullptr.
template <typename T>
T* FindByName(std::span<T> items, std::string_view name, std::string std::remove_const_t<T>::*key) {
    const std::string wanted = Comparable(name);
    for (T& item : items)
        if (Comparable(item.*key) == wanted) return &item;
    return nullptr;
}

void AddProcedure(std::vector<CDpStarProcedure>& list, const CDpStarProcedure& procedure) {
    if (CDpStarProcedure* known =
            FindByName(std::span(list), procedure.name, &CDpStarProcedure::name)) {
        known->name = procedure.name;
        known->waypoints.items = procedure.waypoints.items;
    } else {
        list.push_back(procedure);
    }
}

// The regular files of `directory` named *.xml in any letter case, sorted by name.
std::vector<std::string> XmlFilesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (std::string& name : ListFiles(directory, kProcedureFileExtension))
        if (FileExists(JoinPath(directory, name))) names.push_back(std::move(name));
    return names;
}

// dpstar.xml as the folder spells it: the exact name when present, else the
// first of `xmlFiles` that differs from it only in letter case.
std::string MainFileName(const std::string& directory, const std::vector<std::string>& xmlFiles) {
    if (FileExists(JoinPath(directory, kMainProcedureFile))) return kMainProcedureFile;
    for (const std::string& name : xmlFiles)
        if (Comparable(name) == kMainProcedureFile) return name;
    return kMainProcedureFile;
}

} // namespace

const CDpStarProcedure* CDpStarAirport::FindDp(std::string_view name) const {
    return FindByName(std::span(dps.items), name, &CDpStarProcedure::name);
}

const CDpStarProcedure* CDpStarAirport::FindStar(std::string_view name) const {
    return FindByName(std::span(stars.items), name, &CDpStarProcedure::name);
}

void CDpStarAirport::AddDp(const CDpStarProcedure& procedure) {
    AddProcedure(dps.items, procedure);
}

void CDpStarAirport::AddStar(const CDpStarProcedure& procedure) {
    AddProcedure(stars.items, procedure);
}

void CDpStarDb::IndexAirports() const {
    byName_.clear();
    for (size_t i = 0; i < airports.size(); ++i)
        byName_.emplace(Comparable(airports[i].icao), i); // the first of a name wins
    indexedCount_ = airports.size();
    indexedData_ = airports.data();
}

std::optional<size_t> CDpStarDb::AirportPosition(const std::string& comparable) const {
    if (indexedCount_ != airports.size() || indexedData_ != airports.data()) IndexAirports();
    auto found = byName_.find(comparable);
    if (found != byName_.end() && Comparable(airports[found->second].icao) != comparable) {
        IndexAirports(); // the list was changed by hand in place
        found = byName_.find(comparable);
    }
    if (found == byName_.end()) return std::nullopt;
    return found->second;
}

const CDpStarAirport* CDpStarDb::FindAirport(std::string_view icao) const {
    const std::optional<size_t> at = AirportPosition(Comparable(icao));
    return at ? &airports[*at] : nullptr;
}

void CDpStarDb::AddAirport(const CDpStarAirport& airport) {
    std::string name = Comparable(airport.icao);
    if (const std::optional<size_t> at = AirportPosition(name)) {
        CDpStarAirport& known = airports[*at];
        for (const CDpStarProcedure& dp : airport.dps.items) known.AddDp(dp);
        for (const CDpStarProcedure& star : airport.stars.items) known.AddStar(star);
        return;
    }
    airports.push_back(airport);
    byName_.emplace(std::move(name), airports.size() - 1);
    indexedCount_ = airports.size();
    indexedData_ = airports.data();
}

void CDpStarDb::LoadAllProcedures(const std::string& directory, Notifier& notifier) {
    Clear();
    const std::vector<std::string> xmlFiles = XmlFilesIn(directory);
    const std::string main = JoinPath(directory, MainFileName(directory, xmlFiles));
    const std::string cache = JoinPath(directory, kProcedureCacheFile);
    // A cache that does not read to its end is as good as none.
    if (!IsFileNewer(cache, main) || !LoadCache(cache)) {
        LoadXml(main, notifier);
        SaveCache(cache);
    }
    for (const std::string& name : xmlFiles)
        if (Comparable(name) != kMainProcedureFile) LoadXml(JoinPath(directory, name), notifier);
}

} // namespace kiv
