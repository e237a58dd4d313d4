/*
 * Builds one shared database of 241 000 synthetic records, with its nearest trees and a set of
 * procedures, and computes points along a great circle for laying routes over it. The world is
 * made on the first call of ThePlanWorld and kept until the process ends. Its users get a
 * reference to the same document, so a change made by one is seen by the next.
 */
#include "PlanWorld.h"

#include "geo/GeoConstants.h"

#include <cmath>
#include <string>

namespace kiv::bench {

PlanWorld::PlanWorld() {
    const std::pair<NavaidType, int> families[] = {{NavaidType::Waypoint, 150000},
                                                   {NavaidType::Runway, 45000},
                                                   {NavaidType::Airport, 30000},
                                                   {NavaidType::Ndb, 10000},
                                                   {NavaidType::Vor, 6000}};
    // Each family takes its own seed, 100 to 104, so the five do not fall on the same places.
    uint32_t seed = 100;
    for (const auto& [type, count] : families) AddSyntheticRecords(doc, type, count, seed++);
    // AddSyntheticRecords renews the type indexes but not the trees, so they are built once here,
    // after the last family.
    doc.BuildNearestTrees();
    // Twenty DPs and twenty STARs of five waypoints somewhere in Europe, so
    // that recognising procedures has work to do at every made-up airport.
    CDpStarAirport airport;
    airport.icao = "BENCH";
    for (int p = 0; p < 20; ++p) {
        CDpStarProcedure procedure;
        procedure.name = "P" + std::to_string(p);
        // Procedure 19 ends at waypoint 4, latitude 45 + 1.9 = 46.9 and longitude 0.8.
        for (int w = 0; w < 5; ++w)
            procedure.waypoints.items.push_back({"W" + std::to_string(w), 45 + p * 0.1, w * 0.2});
        airport.AddDp(procedure);
        airport.AddStar(procedure);
    }
    doc.procedureDb.AddAirport(airport);
}

PlanWorld& ThePlanWorld() {
    static PlanWorld world;
    return world;
}

Position AlongGreatCircle(double lat, double lon, double courseTrue, double nm) {
    // The distance as an angle at the earth's centre: arc length over radius.
    const double angle = nm * kMetresPerNm / (kEarthDiameterMetres / 2);
    const double phi = lat * kDegToRad, course = courseTrue * kDegToRad;
    const double phi2 = std::asin(std::sin(phi) * std::cos(angle) +
                                  std::cos(phi) * std::sin(angle) * std::cos(course));
    const double lambda2 =
        lon * kDegToRad + std::atan2(std::sin(course) * std::sin(angle) * std::cos(phi),
                                     std::cos(angle) - std::sin(phi) * std::sin(phi2));
    // The longitude may have passed the date line; remainder brings 190 back to -170.
    return {phi2 / kDegToRad, std::remainder(lambda2 / kDegToRad, 360.0)};
}

} // namespace kiv::bench
