#pragma once
// Builds GSHHG's binned netCDF files for tests: bins of a chosen size, each
// with its segments of points given as 16-bit fractions of the bin's side.
// The variables are built first (GshhgVariables) so that a test can damage
// exactly what it means to before writing them (WriteNetcdf).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kiv::test {

enum class GshhgFixtureLayer { Shorelines, Borders, Rivers };

struct GshhgFixtureSegment {
    int level = 1;
    int antarcticFlag = 0;                             // shorelines only
    std::vector<std::pair<uint16_t, uint16_t>> points; // (east, north) fractions 0..65535
};

struct GshhgFixture {
    GshhgFixtureLayer layer = GshhgFixtureLayer::Shorelines;
    int binMinutes = 600; // 10-degree bins: 36 columns, 18 rows
    // Bin index (row 0 northernmost, then columns eastwards from Greenwich) to its segments.
    std::map<int, std::vector<GshhgFixtureSegment>> bins;
};

struct NetcdfVariable {
    int type = 0; // NC_INT, NC_SHORT or NC_BYTE
    std::vector<int> values;
};
using NetcdfVariables = std::map<std::string, NetcdfVariable>;

NetcdfVariables GshhgVariables(const GshhgFixture& fixture);

// One dimension per variable. False, with the reason in `error`, when libnetcdf refuses.
bool WriteNetcdf(const std::string& path, const NetcdfVariables& variables,
                 std::string* error = nullptr);

inline bool WriteGshhg(const std::string& path, const GshhgFixture& fixture,
                       std::string* error = nullptr) {
    return WriteNetcdf(path, GshhgVariables(fixture), error);
}

// The three layers of one resolution as GSHHG names them ("binned_GSHHS_l.nc",
// "binned_border_l.nc", "binned_river_l.nc" for 'l') in `folder`, each in
// 10-degree bins with `segment` alone in bin `bin`.
bool WriteGshhgLayers(const std::string& folder, char resolution, int bin,
                      const GshhgFixtureSegment& segment);

} // namespace kiv::test
