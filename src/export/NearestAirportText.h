#pragma once
// The XML dump's note on a runway or ILS that no airport claimed: the name
// and ident of the airport nearest to it, found by a walk over airportIndex
// that narrows its latitude window to the best distance so far and stops at
// the first airport closer than 1000 m.

#include "database/KivDoc.h"
#include "database/LatLonGrid.h"

#include <string>

namespace kiv {

class NearestAirportText {
public:
    // Reads the document's airports as they are when asked; airportIndex
    // must not change meanwhile.
    explicit NearestAirportText(const CKivDoc& doc);

    // " nearestAirport=\"NAME (IDENT)\"" when an airport lies within 20000 m,
    // else "".
    std::string Attribute(double lat, double lon) const;

private:
    const CKivDoc& doc_;
    LatLonGrid grid_{0.1, 0.5}; // positions in airportIndex
};

} // namespace kiv
