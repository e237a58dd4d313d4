#pragma once
// The fancy maps and the outline map made from GSHHG's binned netCDF files (as
// Debian's gmt-gshhg-low package installs them): four line files, one per
// family (gshhg-bdy.cbd, gshhg-pby.cbd, gshhg-cil.cbd, gshhg-riv.cbd), each
// line with its WDB II rank, and gshhg-coast.map with the coastlines.

#include <string>
#include <vector>

namespace kiv {

class Notifier;

inline constexpr const char* kGshhgDirectory = "/usr/share/gmt-gshhg";
// 'c' crude, 'l' low, 'i' intermediate: the resolutions that package holds.
// The line files are culled and thinned as they are drawn and can be fine;
// the outline map is loaded whole and drawn point by point, so it is coarser.
struct GshhgResolutions {
    char lines = 'i';
    char outline = 'l';
};

// The names of the files the import writes into the program directory.
std::vector<std::string> GshhgOutputFiles();

struct GshhgImportCounts {
    size_t lines = 0;    // lines written into the line files
    size_t segments = 0; // their segments
    size_t points = 0;   // their points
};

// Reads the three files of `resolutions.lines` (and the shorelines of
// `resolutions.outline`) from `gshhgDirectory` and writes the five files into
// `programDirectory`. Every file is read before any is
// written; a failure is told through `notifier` and returns false, leaving
// the program directory's files as they were when reading failed.
bool ImportGshhg(const std::string& gshhgDirectory, const std::string& programDirectory,
                 GshhgResolutions resolutions, Notifier& notifier,
                 GshhgImportCounts* counts = nullptr);

} // namespace kiv
