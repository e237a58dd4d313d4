#pragma once
// Procedure stores and cache files made in the test.

#include "procedures/DpStarDb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::test {

inline CDpStarProcedure Procedure(std::string name, std::vector<CDpStarWaypoint> waypoints) {
    CDpStarProcedure procedure;
    procedure.name = std::move(name);
    procedure.waypoints.items = std::move(waypoints);
    return procedure;
}

inline CDpStarAirport Airport(std::string icao, std::vector<CDpStarProcedure> dps,
                              std::vector<CDpStarProcedure> stars = {}) {
    CDpStarAirport airport;
    airport.icao = std::move(icao);
    airport.dps.items = std::move(dps);
    airport.stars.items = std::move(stars);
    return airport;
}

// The bytes of dpstar.xml.c as its layout says: little-endian int32 counts
// and doubles, texts as an int32 byte count and the bytes.
class CacheWriter {
public:
    CacheWriter& Int(int32_t value) { return Raw(&value, sizeof value); }
    CacheWriter& Real(double value) { return Raw(&value, sizeof value); }
    CacheWriter& Text(std::string_view text) {
        Int(static_cast<int32_t>(text.size()));
        bytes.append(text);
        return *this;
    }
    // An airport with one DP of one waypoint at (1.5, 2.5) and no STAR.
    CacheWriter& OneDpAirport(std::string_view icao, std::string_view dp,
                              std::string_view waypoint) {
        return Text(icao).Int(1).Text(dp).Int(1).Text(waypoint).Real(1.5).Real(2.5).Int(0);
    }

    std::string bytes;

private:
    CacheWriter& Raw(const void* data, size_t size) {
        bytes.append(static_cast<const char*>(data), size);
        return *this;
    }
};

} // namespace kiv::test
