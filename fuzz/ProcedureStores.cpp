/*
 * Builds a small procedure store and compares two stores level by level, from airports through
 * procedures to waypoints. Each level uses std::equal with both ends given, so lists of different
 * length are unequal and are never read past their end.
 */
#include "ProcedureStores.h"

#include "support/ProcedureFixtures.h"

#include <algorithm>
#include <cstring>

namespace kiv::fuzz {

namespace {

// Compares representations, not values: a NaN matches the same NaN, while 0.0 and -0.0 differ
// although == calls them equal.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameWaypoint(const CDpStarWaypoint& a, const CDpStarWaypoint& b) {
    return a.name == b.name && SameBits(a.lat, b.lat) && SameBits(a.lon, b.lon);
}

bool SameProcedure(const CDpStarProcedure& a, const CDpStarProcedure& b) {
    const auto& x = a.waypoints.items;
    const auto& y = b.waypoints.items;
    return a.name == b.name && std::equal(x.begin(), x.end(), y.begin(), y.end(), SameWaypoint);
}

bool SameList(const std::vector<CDpStarProcedure>& a, const std::vector<CDpStarProcedure>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameProcedure);
}

bool SameAirport(const CDpStarAirport& a, const CDpStarAirport& b) {
    return a.icao == b.icao && SameList(a.dps.items, b.dps.items) &&
           SameList(a.stars.items, b.stars.items);
}

} // namespace

CDpStarDb SeedStore() {
    using test::Airport;
    using test::Procedure;
    CDpStarDb db;
    // One STAR name mixes markup characters with the single byte E9, which is not valid UTF-8 on
    // its own.
    db.airports = {
        Airport("KSEA", {Procedure("SUMMA1", {{"SEA", 47.435, -122.31}, {"SUMMA", 47.7, -122.5}})},
                {Procedure("GLASR2", {{"GLASR", 48, -121}})}),
        Airport("EGLL", {Procedure("BPK7F", {{"BPK", 51.75, -0.1}})},
                {Procedure("L&\"<x>'\xE9", {{"OCK", 51.3, -0.45}, {"BIG", 51.33, 0.03}}),
                 Procedure("LAM3A", {{"LAM", 51.65, 0.15}})}),
    };
    return db;
}

bool SameStore(const CDpStarDb& a, const CDpStarDb& b) {
    return std::equal(a.airports.begin(), a.airports.end(), b.airports.begin(), b.airports.end(),
                      SameAirport);
}

} // namespace kiv::fuzz
