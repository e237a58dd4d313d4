#pragma once
// The route segments of the database grouped into airways: by name, and
// within a name into chains of segments that touch (an end of one lies
// within 0.001 degree, in latitude and in longitude, of an end of the other).

#include "database/KivDoc.h"

#include <string>
#include <vector>

namespace kiv {

struct Airway {
    std::string name;                         // the records' name
    std::vector<std::vector<int32_t>> chains; // record indices, none empty
};

// Names in byte order. Each segment, in routeIndex order, joins the first
// chain of its name that it touches, or starts a new one; then each chain
// from the second on joins the first earlier chain that any of its segments
// touches, so pieces linked only through a later segment end up in one chain.
std::vector<Airway> BuildAirwayChains(const CKivDoc& doc);

} // namespace kiv
