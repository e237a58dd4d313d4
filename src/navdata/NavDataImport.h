#pragma once
// The import of the X-Plane/FlightGear navigation data (nav.dat, fix.dat,
// awy.dat, apt.dat, as Debian's flightgear-data-base ships them) into the
// program directory: BGL files of the stations and airports (SceneryTiles.h),
// a waypoint file of the fixes and a route file of the airway segments, both
// named after the list, the ICAO codes added to airports.dat, and the
// scenery list naming the BGL files.

#include "navdata/NavDataBox.h"
#include "platform/Notifier.h"

#include <optional>
#include <string>

namespace kiv::navdata {

struct NavDataImportOptions {
    // The folder that holds Navaids/ and Airports/ (for the package,
    // usr/share/games/flightgear); each file may be gzip-compressed (".gz").
    std::string sourceDirectory;
    std::string programDirectory;
    std::string listName = "World.lst";
    // Where the BGL files go; empty: the program directory's folder named
    // after the list ("World" for World.lst).
    std::string sceneryDirectory;
    std::optional<NavDataBox> box;
};

struct NavDataImportResult {
    bool ok = false;
    int sceneryFiles = 0;
    int stations = 0, airports = 0, runways = 0, fixes = 0, airwaySegments = 0;
};

// Told when the box holds nothing: the files of an earlier import stay.
inline constexpr const char* kNothingInsideTheBox = "nothing inside the box; nothing written";

// Reads all four files before it writes anything; a file that is missing or
// cannot be read gives a message and leaves the program directory as it was.
NavDataImportResult ImportNavData(const NavDataImportOptions& options, Notifier& notifier);

// "World" for "World.lst".
std::string ListStem(const std::string& listName);

} // namespace kiv::navdata
