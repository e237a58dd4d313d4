#pragma once
// The store of terminal procedures: airports by ICAO identifier, each with
// its departure procedures (DPs) and standard arrival routes (STARs), each an
// ordered list of named waypoints. Filled at start-up from dpstar.xml (or its
// cache), mydpstar.xml and every other XML file of the program's folder.
//
// Airports and procedures are found by name with trailing blanks removed and
// letters folded to lower case; a later definition of a procedure replaces the
// waypoints of an earlier one in place. Texts are Windows-1252 bytes.

#include "platform/Notifier.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kiv {

// A procedure holds at most as many waypoints as a flight plan can take
// (kMaxRouteEntries): it is spliced into one.
inline constexpr size_t kMaxProcedureWaypoints = 498;

struct CDpStarWaypoint {
    std::string name; // the navaid or fix identifier
    double lat = 0;
    double lon = 0;
};

// First/Next walk a list: First resets the cursor, Next gives nullptr past the end.
template <typename T> class CursorList {
public:
    std::vector<T> items;

    const T* First() const {
        cursor_ = 0;
        return Next();
    }
    const T* Next() const { return cursor_ < items.size() ? &items[cursor_++] : nullptr; }

private:
    mutable size_t cursor_ = 0;
};

struct CDpStarProcedure {
    std::string name;
    CursorList<CDpStarWaypoint> waypoints;

    const CDpStarWaypoint* FirstWaypoint() const { return waypoints.First(); }
    const CDpStarWaypoint* NextWaypoint() const { return waypoints.Next(); }
};

struct CDpStarAirport {
    std::string icao;
    CursorList<CDpStarProcedure> dps;
    CursorList<CDpStarProcedure> stars;

    const CDpStarProcedure* FindDp(std::string_view name) const;
    const CDpStarProcedure* FindStar(std::string_view name) const;
    // Replaces the name and waypoints of a same-named procedure, else appends a copy.
    void AddDp(const CDpStarProcedure& procedure);
    void AddStar(const CDpStarProcedure& procedure);

    const CDpStarProcedure* FirstDp() const { return dps.First(); }
    const CDpStarProcedure* NextDp() const { return dps.Next(); }
    const CDpStarProcedure* FirstStar() const { return stars.First(); }
    const CDpStarProcedure* NextStar() const { return stars.Next(); }
};

// What LoadXml made of a file.
enum class XmlLoad {
    NotOpened, // missing or unreadable: nothing said, nothing added
    Parsed,    // its airports were added
    Failed,    // not well-formed: the message was shown, nothing added
};

class CDpStarDb {
public:
    // In order of first appearance. Added to through AddAirport, which keeps
    // them found by name in constant time; a list set by hand is indexed again
    // when it is next searched.
    std::vector<CDpStarAirport> airports;

    const CDpStarAirport* FindAirport(std::string_view icao) const;
    // Appends a copy of an airport not yet known; merges the DPs and STARs of
    // one that is (AddDp/AddStar on the known entry).
    void AddAirport(const CDpStarAirport& airport);
    void Clear() {
        airports.clear();
        byName_.clear();
        indexedCount_ = 0;
    }

    // Start-up: empties the store, then reads dpstar.xml through its cache
    // dpstar.xml.c (rebuilt when dpstar.xml is newer or the cache is damaged)
    // and every other *.xml file of `directory`, in name order.
    void LoadAllProcedures(const std::string& directory, Notifier& notifier);

    // Reads one procedure file and adds its airports. A file that does not
    // parse shows "Error parsing file ..." and contributes nothing; so does a
    // file with a procedure of more than kMaxProcedureWaypoints waypoints,
    // found as they are read ("Too many nav-aids in plan").
    XmlLoad LoadXml(const std::string& path, Notifier& notifier);
    // Writes the whole store as an XML procedure file (CR LF line ends,
    // UTF-8). False when the file cannot be written; the old file then stays.
    bool WriteXml(const std::string& path) const;

    // The binary cache of dpstar.xml. LoadCache adds nothing and returns false
    // unless the whole file reads cleanly to its last byte.
    bool LoadCache(const std::string& path);
    bool SaveCache(const std::string& path) const;

private:
    // The position in `airports` of the airport of that comparable name, or nothing.
    std::optional<size_t> AirportPosition(const std::string& comparable) const;
    void IndexAirports() const;

    // Comparable name to position in `airports`, of the first `indexedCount_`
    // airports at `indexedData_`; made again when that is no longer the list
    // (it was set by hand).
    mutable std::unordered_map<std::string, size_t> byName_;
    mutable size_t indexedCount_ = 0;
    mutable const CDpStarAirport* indexedData_ = nullptr;
};

} // namespace kiv
