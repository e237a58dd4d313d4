#pragma once
// "Extract FS200x waypoints and routes": rebuilds the program's own waypoint
// and airway files from the scenery of an installed Flight Simulator 2000,
// 2002 or 2004. Every BGL file under the simulator's folder is read for its
// waypoint and airway sections; World.wpt, routes.txt and allRoutes.rt are
// written into the program directory (replacing the older airway files), and
// the waypoint and route files are loaded again and compiled.

#include "database/KivDoc.h"
#include "platform/MapLock.h"
#include "platform/ProfileFile.h"

#include <optional>
#include <string>

namespace kiv {

inline constexpr const char* kWorldWaypointFile = "World.wpt";
inline constexpr const char* kRouteTextFile = "routes.txt";
inline constexpr const char* kAllRoutesFile = "allRoutes.rt";

// The simulator's folder from kiv.ini [Plan]: fs2004Folder, else
// fs2002Folder, else fs2000Folder; empty when none is set.
std::string Fs200xFolder(const ProfileFile& settings);

struct Fs200xExtraction {
    int waypoints = 0; // waypoints in World.wpt
    int routes = 0;    // airways in routes.txt, each listed once
};

// Runs the whole job with the map held still. Nothing, with the user told
// why, when it could not run through: no simulator folder, one that is not
// there, scenery without any waypoint or airway (the files are then left as
// they were, rather than emptied), or a file that could not be written. A
// BGL file that cannot be read, or whose sections run out of the file, is
// reported and contributes nothing; the job goes on with the next.
std::optional<Fs200xExtraction> ExtractFs200xWaypointsAndRoutes(CKivDoc& doc,
                                                                const std::string& simulatorFolder,
                                                                const MapLockHold& mapLock);

} // namespace kiv
