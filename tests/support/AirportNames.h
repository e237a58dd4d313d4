#pragma once
// An entry of the airport-name table (airports.dat) put straight into a
// document, for the lookups that fall back on it.

#include "database/KivDoc.h"

#include <cstring>

namespace kiv::test {

inline void AddAirportName(CKivDoc& doc, const char* icao, double lat, double lon) {
    AirportNameEntry entry;
    std::strncpy(entry.icao, icao, sizeof entry.icao - 1);
    entry.lat = static_cast<float>(lat);
    entry.lon = static_cast<float>(lon);
    doc.airportNames.push_back(entry);
    doc.airportNamesLoaded = 1;
}

} // namespace kiv::test
