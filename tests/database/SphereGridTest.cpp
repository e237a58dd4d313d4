/*
 * Compares the grid's candidates with a brute-force search by great-circle distance, at the places
 * where longitude is awkward, and checks how it treats positions that are not on the globe. A
 * query may return too many items but must not miss one within the radius.
 */
#include "database/SphereGrid.h"

#include "geo/Geodesy.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kiv {
namespace {

bool Holds(const std::vector<int32_t>& items, int32_t item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

TEST(SphereGrid, EveryItemWithinTheRadiusIsACandidateAcrossTheDateLineAndThePoles) {
    constexpr double kRadius = 5556; // 3 nm
    std::mt19937 random(5);
    std::normal_distribution<double> spread(0, 0.05);
    // Clusters on the date line, at both poles and at an ordinary place; a
    // longitude may also be given beyond +-180.
    const std::vector<std::pair<double, double>> centers = {{0, 180},     {0, -180}, {89.99, 0},
                                                            {-89.98, 77}, {47, 8},   {10, 530}};
    SphereGrid grid(kRadius);
    std::vector<std::pair<double, double>> points;
    for (const auto& [lat, lon] : centers)
        for (int i = 0; i < 400; ++i) {
            const double pLat = std::clamp(lat + spread(random), -90.0, 90.0);
            // Near a pole the factor turns the 0.05 degree spread into 100 degrees of longitude,
            // so the points surround the pole. Elsewhere 0.05 degrees of latitude is about 5.6 km,
            // close to the radius, which gives pairs on both sides of the limit.
            const double pLon = lon + spread(random) * (std::fabs(lat) > 89 ? 2000 : 1);
            grid.Insert(static_cast<int32_t>(points.size()), pLat, pLon);
            points.push_back({pLat, pLon});
        }
    int within = 0;
    for (size_t q = 0; q < points.size(); q += 3) {
        std::vector<int32_t> candidates;
        ASSERT_TRUE(grid.Candidates(points[q].first, points[q].second, candidates));
        for (size_t i = 0; i < points.size(); ++i) {
            const double metres = GreatCircleMetres(points[q].first, points[q].second,
                                                    points[i].first, points[i].second);
            if (metres < kRadius) {
                ++within;
                EXPECT_TRUE(Holds(candidates, static_cast<int32_t>(i))) << q << " and " << i;
            }
        }
    }
    // Every query point counts itself, which gives only 800, so this total proves that real
    // neighbours were compared.
    EXPECT_GT(within, 10000);
}

TEST(SphereGrid, DamagedPositionsAreOfferedToEveryQueryAndCannotBeQueried) {
    SphereGrid grid(1000);
    grid.Insert(0, std::nan(""), 0);
    grid.Insert(1, 0, 0);
    grid.Insert(2, 0, 1);
    std::vector<int32_t> candidates;
    // Item 1 is about 111 m away and item 2 about 111 km, far beyond the 1000 m radius. Item 0 has
    // no usable latitude and is offered anyway.
    ASSERT_TRUE(grid.Candidates(0, 0.001, candidates));
    std::sort(candidates.begin(), candidates.end());
    EXPECT_EQ(candidates, (std::vector<int32_t>{0, 1}));
    candidates.clear();
    EXPECT_FALSE(grid.Candidates(1e7, 0, candidates));
    EXPECT_TRUE(candidates.empty());
}

} // namespace
} // namespace kiv
