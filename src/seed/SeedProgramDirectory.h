#pragma once
// The first start: what a fresh program directory lacks and can be made from
// the shipped data and the system's public data sets is made, step by step;
// what is there already is left alone. The desktop program runs it at every
// start (it does nothing once everything is there); kivtool runs it only
// when told (kivtool init).

#include "seed/CalendarDate.h"

#include <functional>
#include <string>

namespace kiv {

class Notifier;

struct SeedContext {
    std::string programDirectory;
    std::string dataDirectory;  // the shipped data (platform/DataDirectory.h)
    std::string gshhgDirectory; // GSHHG's netCDF files
    CalendarDate date;          // the day of the magnetic variation grid
};

// One step: true when its files are there afterwards (made now or before)
// or it has nothing to make them from; false after a failure it has told.
using SeedStep = std::function<bool(const SeedContext&, Notifier&)>;

// magvar.kiv from the World Magnetic Model when it is missing.
bool SeedMagVarGrid(const SeedContext& context, Notifier& notifier);
// The GSHHG fancy and outline maps when any of their files is missing and
// the GSHHG files are there.
bool SeedGshhgMaps(const SeedContext& context, Notifier& notifier);

// Kiv.vis with the colours of the imported maps when it is missing.
bool SeedMapStyles(const SeedContext& context, Notifier& notifier);
// The demo scenery around Seattle (BGL, waypoint, route and airports.dat
// files with the list Demo.lst) when Demo.lst is missing; its airways are
// then shown ([View] routes = 1 unless kiv.ini says otherwise), and every
// start loads it ([View] startWithLastList = 1 and lastSceneryList =
// Demo.lst, unless kiv.ini already has startWithLastList).
bool SeedDemo(const SeedContext& context, Notifier& notifier);

// Every step in turn (each runs even when an earlier one failed); true when all succeeded.
bool SeedProgramDirectory(const SeedContext& context, Notifier& notifier);
// With the GSHHG files where Debian installs them and today's grid.
bool SeedProgramDirectory(const std::string& programDirectory, const std::string& dataDirectory,
                          Notifier& notifier);

} // namespace kiv
