/*
 * Checks the promise that users of the grid depend on: Candidates may offer too many items, but it
 * must not miss one that lies inside the box. When it returns false the list stays empty and the
 * caller has to walk the items itself. The first test compares random boxes with an exact check of
 * the points; the others place a few items by hand.
 */
#include "database/LatLonGrid.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kiv {
namespace {

bool Holds(const std::vector<int32_t>& items, int32_t item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

TEST(LatLonGrid, EveryItemInsideTheBoxIsACandidate) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> lat(-3, 3), lon(-181, 181), cells(0, 6);
    for (auto [cellLat, cellLon] : {std::pair{0.05, 0.25}, std::pair{0.01, 0.01}}) {
        LatLonGrid grid(cellLat, cellLon);
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < 3000; ++i) {
            // Every tenth point sits exactly on a cell edge.
            double a = lat(random), b = lon(random);
            // With cells of 0.05 degrees, 1.03 is 20.6 cells, rounds to 21 and becomes 1.05.
            if (i % 10 == 0) a = std::round(a / cellLat) * cellLat;
            points.push_back({a, b});
            grid.Insert(i, a, b);
        }
        for (int q = 0; q < 500; ++q) {
            // Queries sit on stored points. For even q the number q * 5 is a multiple of 10, so
            // half of them start on a cell edge.
            const auto [qLat, qLon] = points[static_cast<size_t>(q) * 5];
            // Boxes of up to six cells each way, some of no height at all.
            const double hLat = q % 7 == 0 ? 0 : cells(random) * cellLat;
            const double hLon = cells(random) * cellLon;
            std::vector<int32_t> candidates;
            ASSERT_TRUE(grid.Candidates(qLat, qLon, hLat, hLon, candidates));
            for (int32_t i = 0; i < 3000; ++i) {
                const auto [pLat, pLon] = points[static_cast<size_t>(i)];
                if (std::fabs(pLat - qLat) <= hLat && std::fabs(pLon - qLon) <= hLon) {
                    EXPECT_TRUE(Holds(candidates, i)) << i << " near query " << q;
                }
            }
        }
    }
}

TEST(LatLonGrid, ItemsOutsideTheEarthsRangeAreOfferedToEveryQuery) {
    LatLonGrid grid(0.1, 0.1);
    grid.Insert(0, std::nan(""), 10);
    grid.Insert(1, 10, 5000);
    grid.Insert(2, 10, 10);
    grid.Insert(3, 40, 40);
    std::vector<int32_t> candidates;
    ASSERT_TRUE(grid.Candidates(10, 10, 0.5, 0.5, candidates));
    // The order of candidates is not part of the promise, so they are sorted before comparing.
    std::sort(candidates.begin(), candidates.end());
    EXPECT_EQ(candidates, (std::vector<int32_t>{0, 1, 2}));
    candidates.clear();
    ASSERT_TRUE(grid.Candidates(std::nan(""), 10, 0.5, 0.5, candidates));
    std::sort(candidates.begin(), candidates.end());
    EXPECT_EQ(candidates, (std::vector<int32_t>{0, 1}));
}

TEST(LatLonGrid, AskingForAHugeBoxLeavesTheWalkToTheCaller) {
    LatLonGrid grid(0.001, 0.001);
    grid.Insert(0, 1, 1);
    std::vector<int32_t> candidates;
    // Ten degrees each way at 0.001 degrees a cell would mean about 20000 by 20000 cells. Item 0
    // lies inside this box and still is not listed.
    EXPECT_FALSE(grid.Candidates(0, 0, 10, 10, candidates));
    EXPECT_TRUE(candidates.empty());
}

} // namespace
} // namespace kiv
