#pragma once
// Where a GSHHG line goes among the fancy maps' four families, and the World
// DataBank II rank its GSHHG level corresponds to.

#include "seed/GshhgFile.h"

#include <optional>

namespace kiv {

enum class CbdFamily { InternationalBoundaries, InternalBoundaries, Coasts, Rivers };

struct CbdPlace {
    CbdFamily family;
    int rank;
};

// Shorelines: land 1, lakes 2, islands in lakes 3, ponds on those 4 (WDB II's
// coasts, islands and lakes from "all maps" to "minor"); Antarctica's ice
// front, the coast seen from the sea, 1; its grounding line, the landward
// edge of the ice shelves, 13 ("Ice Shelves -- major").
// Borders: national 1 and internal 1 ("Demarcated or delimited boundary" of
// each family); marine boundaries, which WDB II has no rank for, 4 of the
// international family.
// Rivers: double-lined 5, permanent 1..4, intermittent 6..8, canals 10..12.
// Nothing for a level outside these.
std::optional<CbdPlace> CbdPlaceOf(GshhgLayer layer, const GshhgLine& line);

} // namespace kiv
