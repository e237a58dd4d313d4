#pragma once
// Reading a Flight Simulator 2000, 2002 or 2004 plan file (.pln) into plain
// values, before anything of the database or the plan is touched. Both
// waypoint layouts are read: the short one of FS2000 and FS2002 and the long
// one of FS2004 with its region fields.

#include "plan/AlternateAirport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class Notifier;

// Lines are read up to this many characters; a longer one refuses the file.
inline constexpr size_t kFsMaxLineLength = 1024;

struct FsPlanWaypoint {
    int number = 0;    // the N of "waypoint.N="
    std::string ident; // up to its first comma
    char kind = 'I';   // the first letter of the type field: A, N, V, anything else
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;       // feet; 0 when the line gives none
    char latitudeLetter = 'N'; // the hemisphere letters as written
    char longitudeLetter = 'E';
};

struct FsPlanFile {
    std::optional<int32_t> cruiseAltitude; // feet, truncated
    std::string departureName;             // at most 49 characters
    std::string destinationName;           // at most 47 characters
    AlternateAirport alternate;            // as far as the file gives it
    std::vector<FsPlanWaypoint> waypoints; // in file order
};

// The plan in `text` (the file at `path`, named in messages), or nothing
// after telling the user why: a first line other than "[flightplan]", a line
// longer than kFsMaxLineLength, a waypoint line in no known layout, or a
// position off the globe. Other lines of no known form are skipped.
std::optional<FsPlanFile> ReadFsPlanFile(std::string_view text, const std::string& path,
                                         Notifier& notifier);

// One "waypoint.N=..." line in any of its layouts, as the file has it (the
// position not checked); nothing when it is in none of them.
std::optional<FsPlanWaypoint> ParseFsWaypointLine(std::string_view line);

} // namespace kiv
