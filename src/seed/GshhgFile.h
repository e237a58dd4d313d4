#pragma once
// The binned line files of GSHHG (GMT's coastlines from the World Vector
// Shoreline, and its borders and rivers from the CIA World DataBank II), as
// netCDF: the world cut into square bins (row 0 the northernmost, column 0
// starting at Greenwich, eastwards), each bin a run of segments, each segment
// a run of points given as 16-bit fractions (0..65535) of the bin's side
// from its south-west corner, with a hierarchical level per segment.

#include "map/CbdWriter.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv {

enum class GshhgLayer { Shorelines, Borders, Rivers };

struct GshhgLine {
    // Shorelines: 1 land, 2 lake, 3 island in a lake, 4 pond on such an
    // island, 6 Antarctica's grounding line; borders: 1 national, 2 internal,
    // 3 marine; rivers: 0 double-lined, 1..4 permanent, 5..7 intermittent,
    // 8..10 canals.
    int level = 0;
    // Shorelines: set on Antarctica's ice-front lines.
    bool antarcticIceFront = false;
    // In arcseconds, longitudes within -180..180 degrees.
    std::vector<ArcsecondPoint> points;
};

// "binned_GSHHS_l.nc", "binned_border_l.nc", "binned_river_l.nc" for resolution 'l'.
std::string GshhgFileName(GshhgLayer layer, char resolution);

// The lines of one file, or nothing with the reason in `error` (not netCDF,
// a variable missing, counts or offsets that do not fit together).
std::optional<std::vector<GshhgLine>> ReadGshhgLines(const std::string& path, GshhgLayer layer,
                                                     std::string& error);

} // namespace kiv
