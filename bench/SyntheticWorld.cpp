#include "SyntheticWorld.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace kiv::bench {

namespace {

constexpr double kPi = 3.14159265358979323846;

Position UniformByArea(std::mt19937& random, double maxLat) {
    std::uniform_real_distribution<double> lon(-180, 180);
    const double zMax = std::sin(maxLat * kPi / 180);
    std::uniform_real_distribution<double> z(-zMax, zMax);
    return {std::asin(z(random)) * 180 / kPi, lon(random)};
}

std::vector<Position> Towns(std::mt19937& random) {
    std::vector<Position> towns;
    for (int i = 0; i < 3000; ++i) towns.push_back(UniformByArea(random, 70));
    return towns;
}

// Three positions in four within a couple of degrees of a town.
Position NearTowns(std::mt19937& random, const std::vector<Position>& towns, double spread) {
    std::uniform_int_distribution<size_t> pickTown(0, towns.size() - 1);
    std::normal_distribution<double> offset(0, spread);
    std::uniform_int_distribution<int> quarter(0, 3);
    Position p = UniformByArea(random, 80);
    if (quarter(random) != 0) {
        const Position& town = towns[pickTown(random)];
        p = {std::clamp(town.lat + offset(random), -89.9, 89.9),
             std::remainder(town.lon + offset(random), 360.0)};
    }
    return p;
}

std::string Ident(std::mt19937& random, int letters) {
    std::uniform_int_distribution<int> letter('A', 'Z');
    std::string ident;
    for (int i = 0; i < letters; ++i) ident.push_back(static_cast<char>(letter(random)));
    return ident;
}

} // namespace

void AddSyntheticWorld(CKivDoc& doc, int navaids, uint32_t seed) {
    std::mt19937 random(seed);
    const std::vector<Position> towns = Towns(random);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + unit(random) * (high - low); };
    // With 1.8 runways an airport, an ILS and three markers at one runway in
    // seven and ATIS at one airport in four, airports make half the world.
    const int airports = navaids / 6;
    for (int i = 0; i < airports; ++i) {
        const Position a = NearTowns(random, towns, 0.8);
        const std::string icao = "K" + Ident(random, 3);
        doc.AddRecord(NavaidType::Airport, a.lat, a.lon, 100, 0, icao, "Airport " + icao, 0, 0, 0,
                      "world.bgl");
        const int runways = 1 + static_cast<int>(unit(random) * 2.5);
        for (int r = 0; r < runways; ++r) {
            const double heading = between(0, 360);
            doc.AddRecord(NavaidType::Runway, a.lat + between(-0.01, 0.01),
                          a.lon + between(-0.01, 0.01), 100, 2, "", "Runway", between(75, 200),
                          heading, between(3000, 12000), "world.bgl");
            if (unit(random) < 0.15) {
                doc.AddRecord(NavaidType::Ils, a.lat + between(-0.02, 0.02),
                              a.lon + between(-0.02, 0.02), 100, between(108, 112),
                              "I" + Ident(random, 3), icao + " ILS", 0, heading, 0, "world.bgl");
                for (const NavaidType marker :
                     {NavaidType::OuterMarker, NavaidType::MiddleMarker, NavaidType::InnerMarker})
                    doc.AddRecord(marker, a.lat + between(-0.05, 0.05),
                                  a.lon + between(-0.05, 0.05), 100, 0, "", "", 0, 0, 0,
                                  "world.bgl");
            }
        }
        if (unit(random) < 0.25)
            doc.AddRecord(NavaidType::Atis, a.lat, a.lon + 0.005, 100, between(118, 136), "",
                          "ATIS", 0, 0, 0, "world.bgl");
    }
    const auto scattered = [&](NavaidType type, int count, double low, double high, int letters,
                               const char* kind) {
        for (int i = 0; i < count; ++i) {
            const Position p = NearTowns(random, towns, 1.2);
            const std::string ident = Ident(random, letters);
            doc.AddRecord(type, p.lat, p.lon, 100, between(low, high), ident,
                          std::string(kind) + " " + ident, between(-20, 20), 0, 0, "world.bgl");
        }
    };
    scattered(NavaidType::Vor, navaids / 25, 108, 118, 3, "VOR");
    scattered(NavaidType::Ndb, navaids / 12, 190, 1750, 2, "NDB");
    for (int i = 0; i < navaids / 4; ++i) {
        const Position p = NearTowns(random, towns, 1.5);
        const std::string name = Ident(random, 5);
        doc.AddRecord(NavaidType::Waypoint, p.lat, p.lon, 0, 0, name, name, 0, 0, 0, "World.wpt");
    }
    for (int i = 0; i < navaids / 50; ++i) {
        const Position p = NearTowns(random, towns, 1.5);
        doc.AddRecord(NavaidType::RouteSegment, p.lat, p.lon, 0, 0, "",
                      "V" + std::to_string(i % 500), 0,
                      std::clamp(p.lat + between(-1, 1), -89.9, 89.9),
                      std::remainder(p.lon + between(-1, 1), 360.0), "World.rt");
    }
    for (int i = 0; i < 20; ++i) {
        const Position p = NearTowns(random, towns, 1);
        doc.AddRecord(NavaidType::GpsFix, p.lat, p.lon, 0, 0, std::to_string(i + 1),
                      "GPS fix " + std::to_string(i + 1), 0, 0, 0, "");
    }
    doc.RebuildTypeIndexes();
}

void AddSyntheticRecords(CKivDoc& doc, NavaidType type, int count, uint32_t seed) {
    std::mt19937 random(seed);
    // Three records in four sit within a couple of degrees of one of 3000 towns.
    std::vector<Position> towns;
    for (int i = 0; i < 3000; ++i) towns.push_back(UniformByArea(random, 70));
    std::uniform_int_distribution<size_t> pickTown(0, towns.size() - 1);
    std::normal_distribution<double> spread(0, 0.8);
    std::uniform_int_distribution<int> quarter(0, 3);
    for (int i = 0; i < count; ++i) {
        Position p = UniformByArea(random, 80);
        if (quarter(random) != 0) {
            const Position& town = towns[pickTown(random)];
            p = {std::clamp(town.lat + spread(random), -89.9, 89.9),
                 std::remainder(town.lon + spread(random), 360.0)};
        }
        doc.AddRecord(type, p.lat, p.lon, 0, 0, "BENCH", "Synthetic", 0, 0, 0, "synthetic.bgl");
    }
    doc.RebuildTypeIndexes();
}

std::vector<Position> RandomQueries(int count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Position> queries;
    for (int i = 0; i < count; ++i) queries.push_back(UniformByArea(random, 75));
    return queries;
}

} // namespace kiv::bench
