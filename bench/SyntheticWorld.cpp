/*
 * Fills a document with seeded random records and makes seeded query points, both from the same
 * draw of a point uniform by area. Most records are then moved close to a random town. The type
 * indexes are rebuilt once, after the last record; building the nearest trees is left to the
 * caller.
 */
#include "SyntheticWorld.h"

#include <cmath>
#include <random>

namespace kiv::bench {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A band of the sphere has an area proportional to the difference of the sines of its latitudes,
// so the sine is drawn evenly, not the latitude. Drawing the latitude itself would crowd the
// poles.
Position UniformByArea(std::mt19937& random, double maxLat) {
    std::uniform_real_distribution<double> lon(-180, 180);
    const double zMax = std::sin(maxLat * kPi / 180);
    std::uniform_real_distribution<double> z(-zMax, zMax);
    return {std::asin(z(random)) * 180 / kPi, lon(random)};
}

} // namespace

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
            // The clamp keeps the latitude short of the poles, and remainder wraps the longitude:
            // 181 becomes -179.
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
