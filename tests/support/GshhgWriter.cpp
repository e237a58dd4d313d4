/*
 * Flattens a sparse map of bins into the parallel arrays of a binned netCDF file and writes them
 * out. Bins point into the segment arrays and segments point into the point arrays, each by a
 * start index and a count, so all lists must grow in step. The layer decides which variables carry
 * the point counts and levels. Writing works from the finished variables alone and knows nothing
 * of bins, so altered variables go through the same path.
 */
#include "support/GshhgWriter.h"

#include "platform/Files.h"

#include <netcdf.h>
#include <utility>

namespace kiv::test {

NetcdfVariables GshhgVariables(const GshhgFixture& fixture) {
    // With 600-minute bins this gives 21600 / 600 = 36 columns and 10800 / 600 = 18 rows. The
    // division drops any remainder, so binMinutes must be nonzero and should divide 10800 evenly
    // to cover the globe.
    const int columns = 360 * 60 / fixture.binMinutes;
    const int rows = 180 * 60 / fixture.binMinutes;
    const bool shore = fixture.layer == GshhgFixtureLayer::Shorelines;
    NetcdfVariables v;
    v["Bin_size_in_minutes"] = {NC_INT, {fixture.binMinutes}};
    v["N_bins_in_360_longitude_range"] = {NC_INT, {columns}};
    v["N_bins_in_180_degree_latitude_range"] = {NC_INT, {rows}};
    std::vector<int> firstSegment, segmentCount, firstPoint, pointCount, level, ant, dx, dy, info;
    for (int bin = 0; bin < columns * rows; ++bin) {
        // An empty bin still gets a start index and a count of 0, which keeps both lists at
        // columns * rows entries. A fixture bin numbered outside that range is not visited.
        firstSegment.push_back(static_cast<int>(firstPoint.size()));
        const auto it = fixture.bins.find(bin);
        const int count = it == fixture.bins.end() ? 0 : static_cast<int>(it->second.size());
        segmentCount.push_back(count);
        if (count == 0) continue;
        for (const GshhgFixtureSegment& segment : it->second) {
            firstPoint.push_back(static_cast<int>(dx.size()));
            const int n = static_cast<int>(segment.points.size());
            pointCount.push_back(n);
            level.push_back(segment.level);
            ant.push_back(segment.antarcticFlag);
            // Point count, level, and bin sides 4 and 4 (no side crossed).
            info.push_back(n << 9 | segment.level << 6 | 4 << 3 | 4);
            for (const auto& [east, north] : segment.points) {
                // Fractions above 32767 wrap to negative values, for example 40000 to -25536,
                // because the variable is a signed NC_SHORT and netCDF reports a range error for
                // larger ints.
                dx.push_back(static_cast<int16_t>(east));
                dy.push_back(static_cast<int16_t>(north));
            }
        }
    }
    v["Id_of_first_segment_in_a_bin"] = {NC_INT, firstSegment};
    v["N_segments_in_a_bin"] = {NC_SHORT, segmentCount};
    v["Id_of_first_point_in_a_segment"] = {NC_INT, firstPoint};
    if (shore) {
        // Shorelines carry count and level packed in one int: 5 points at level 1 give 2560 + 64 +
        // 32 + 4 = 2660.
        v["Embedded_npts_levels_exit_entry_for_a_segment"] = {NC_INT, info};
        v["Embedded_ANT_flag"] = {NC_BYTE, ant};
    } else {
        v["N_points_for_a_segment"] = {NC_SHORT, pointCount};
        v["Hierarchial_level_of_a_segment"] = {NC_SHORT, level};
    }
    v["Relative_longitude_from_SW_corner_of_bin"] = {NC_SHORT, dx};
    v["Relative_latitude_from_SW_corner_of_bin"] = {NC_SHORT, dy};
    return v;
}

bool WriteNetcdf(const std::string& path, const NetcdfVariables& variables, std::string* error) {
    std::string ignored;
    std::string& why = error ? *error : ignored;
    int id = 0;
    if (int status = nc_create(path.c_str(), NC_CLOBBER | NC_NETCDF4, &id); status != NC_NOERR) {
        why = path + ": " + nc_strerror(status);
        return false;
    }
    bool good = true;
    std::vector<std::pair<int, const std::vector<int>*>> defined;
    // A failed definition doesn't stop the loop; the rest are still defined and written, and `why`
    // keeps the latest failure.
    for (const auto& [name, variable] : variables) {
        int dimension = 0, var = 0;
        // netCDF-4 allows no zero-length fixed dimension, so an empty list is unlimited.
        const size_t length = variable.values.empty() ? NC_UNLIMITED : variable.values.size();
        if (nc_def_dim(id, ("Dimension_of_" + name).c_str(), length, &dimension) != NC_NOERR ||
            nc_def_var(id, name.c_str(), variable.type, 1, &dimension, &var) != NC_NOERR) {
            why = "cannot define " + name;
            good = false;
            continue;
        }
        defined.emplace_back(var, &variable.values);
    }
    nc_enddef(id);
    for (const auto& [var, values] : defined) {
        // An empty list has nothing to write, and its unlimited dimension stays at length 0.
        if (values->empty()) continue;
        if (int status = nc_put_var_int(id, var, values->data()); status != NC_NOERR) {
            why = std::string("cannot write a variable: ") + nc_strerror(status);
            good = false;
        }
    }
    nc_close(id);
    return good;
}

bool WriteGshhgLayers(const std::string& folder, char resolution, int bin,
                      const GshhgFixtureSegment& segment) {
    for (const auto& [layer, name] : {std::pair{GshhgFixtureLayer::Shorelines, "binned_GSHHS_"},
                                      std::pair{GshhgFixtureLayer::Borders, "binned_border_"},
                                      std::pair{GshhgFixtureLayer::Rivers, "binned_river_"}}) {
        GshhgFixture fixture{layer, 600, {}};
        fixture.bins[bin] = {segment};
        // Stops at the first layer that fails; files written before it stay in the folder.
        if (!WriteGshhg(JoinPath(folder, name + std::string(1, resolution) + ".nc"), fixture))
            return false;
    }
    return true;
}

} // namespace kiv::test
