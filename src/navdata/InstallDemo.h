#pragma once
// The demo scenery that ships with the program: an extract of the public
// navigation data (data/demo, in the files' own formats) imported into the
// program directory as the scenery list Demo.lst, once.

#include "platform/Notifier.h"

#include <string>

namespace kiv {

inline constexpr const char* kDemoListName = "Demo.lst";
inline constexpr const char* kDemoSourceFolder = "demo"; // in the data folder

// Imports `dataDirectory`/demo into `programDirectory`: BGL files in its
// folder Demo/, Demo.wpt, Demo.rt, the ICAO codes into airports.dat, and the
// list Demo.lst. Does nothing when Demo.lst is already there. True when the
// demo is installed, now or before; false, after a message, when it cannot be.
bool InstallDemo(const std::string& programDirectory, const std::string& dataDirectory,
                 Notifier& notifier);

} // namespace kiv
