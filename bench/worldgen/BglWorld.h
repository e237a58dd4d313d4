#pragma once
// A synthetic scenery world for benchmarks: BGL files of both layouts (the
// classic sections of the older simulators and the AFD block of the newer
// ones) with airports, runways, ILS with their markers, ATIS, VORs and NDBs
// between object data, object-only files without navaids, a declination
// file, and the scenery list that names the files with navaids. The same
// seed gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kiv::bench {

struct WorldOptions {
    int files = 300; // BGL files besides the declination file
    uint32_t seed = 1;
};

// What the generator wrote (the reader may find a few records fewer: an
// airport next to one it already has is not added twice).
struct WorldSummary {
    int files = 0;       // BGL files, the declination file included
    int listedFiles = 0; // lines of the scenery list
    int64_t bytes = 0;
    int airports = 0, runways = 0, ils = 0, markers = 0, atis = 0, vors = 0, ndbs = 0,
        dynamicMarks = 0;
    std::string listPath; // outDir/World.lst
    int records() const {
        return airports + runways + ils + markers + atis + vors + ndbs + dynamicMarks;
    }
};

inline constexpr const char* kWorldListName = "World.lst";

// Writes the world under `outDir` (scenery/areaNN/scenery/*.bgl and the list
// World.lst, CR LF, one absolute path a line). Returns false, with the reason
// in `error`, when a file cannot be written.
bool WriteBglWorld(const std::string& outDir, const WorldOptions& options, WorldSummary& summary,
                   std::string& error);

// One AFD-tagged file of `bytes` bytes (at least a few hundred KiB): an AFD
// block of a busy region, NDB objects and object data filling the rest.
bool WriteLargeAfdFile(const std::string& path, size_t bytes, uint32_t seed, WorldSummary& summary);

} // namespace kiv::bench
