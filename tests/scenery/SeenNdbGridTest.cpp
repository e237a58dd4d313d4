/*
 * Holds the grid lookup to a plain scan of the seen NDBs, first on random points, then on chosen
 * edge cases. The caller passes its whole list with each query, and one grid must keep up when
 * that list grows or is replaced, without being told.
 */
#include "scenery/SeenNdbGrid.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kiv {
namespace {

// The rule the grid must keep: any seen NDB of the same frequency within 0.1
// degree of latitude and of longitude.
bool SeenByScan(const std::vector<SeenNdb>& seen, double khz, double lat, double lon) {
    for (const SeenNdb& ndb : seen)
        if (ndb.frequency == khz && std::fabs(ndb.lat - lat) < 0.1 &&
            std::fabs(ndb.lon - lon) < 0.1)
            return true;
    return false;
}

TEST(SeenNdbGrid, FindsWhatAScanOfEveryNdbFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> around(-0.3, 0.3);
    std::uniform_int_distribution<int> frequency(0, 3);
    std::vector<SeenNdb> seen;
    for (int i = 0; i < 400; ++i)
        seen.push_back({300.0 + frequency(random), 47 + around(random), -122 + around(random)});
    bgl::SeenNdbGrid grid;
    for (int i = 0; i < 20000; ++i) {
        const double khz = 300.0 + frequency(random);
        // Queries reach 0.45 degrees from the centre, the NDBs only 0.3, so both hits and misses
        // come up.
        const double lat = 47 + around(random) * 1.5, lon = -122 + around(random) * 1.5;
        ASSERT_EQ(grid.Contains(seen, khz, lat, lon), SeenByScan(seen, khz, lat, lon))
            << khz << " " << lat << " " << lon;
    }
}

TEST(SeenNdbGrid, EdgesCellBordersGrowthAndANewFile) {
    std::vector<SeenNdb> seen{{350, 0.19999, 9.99}, {-0.0, -0.05, 0}};
    bgl::SeenNdbGrid grid;
    struct Case {
        double khz, lat, lon;
        bool found;
    };
    // From the NDB at latitude 0.19999, 0.1 is 0.09999 away and found, 0.0999 is 0.10009 away and
    // not. Frequency 0.0 must match -0.0, equal in value but not in bits.
    for (const auto [khz, lat, lon, found] :
         {Case{350, 0.2, 10.05, true}, Case{350, 0.30001, 9.99, false}, Case{350, 0.1, 9.9, true},
          Case{350, 0.0999, 9.99, false}, Case{351, 0.2, 10, false}, Case{0.0, 0.04, 0.09, true},
          Case{0.0, -0.16, 0, false}})
        EXPECT_EQ(grid.Contains(seen, khz, lat, lon), found) << khz << " " << lat << " " << lon;
    seen.push_back({400, 60, 60}); // the AFD block goes on
    EXPECT_TRUE(grid.Contains(seen, 400, 60.05, 59.95));
    seen = {{500, 1, 1}}; // the next file
    // This point lay about 0.01 degrees from an NDB of the old list, so a hit would mean that old
    // entries were kept.
    EXPECT_FALSE(grid.Contains(seen, 350, 0.2, 10));
    EXPECT_TRUE(grid.Contains(seen, 500, 1, 1));
}

} // namespace
} // namespace kiv
