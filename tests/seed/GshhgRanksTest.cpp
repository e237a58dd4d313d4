/*
 * Pins down which family and rank CbdPlaceOf gives for a layer and level. One table lists levels
 * that have a place, the other lists levels that must give an empty result.
 */
#include "seed/GshhgRanks.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(GshhgRanks, EachLevelTakesItsWorldDataBankRank) {
    struct Case {
        GshhgLayer layer;
        int level;
        bool iceFront;
        CbdFamily family;
        int rank;
    };
    using L = GshhgLayer;
    using F = CbdFamily;
    // The rank is often not the level. River level 0 takes rank 5, so level 5 moves up to 6 and
    // level 7 to 8, while 8 and 10 move up by two, to 10 and 12. Border level 2 changes family and
    // takes rank 1 there, so family and rank are checked together.
    for (const Case& c : {
             Case{L::Shorelines, 1, false, F::Coasts, 1},
             Case{L::Shorelines, 2, false, F::Coasts, 2},
             Case{L::Shorelines, 3, false, F::Coasts, 3},
             Case{L::Shorelines, 4, false, F::Coasts, 4},
             Case{L::Shorelines, 1, true, F::Coasts, 1},
             Case{L::Shorelines, 6, false, F::Coasts, 13},
             Case{L::Borders, 1, false, F::InternationalBoundaries, 1},
             Case{L::Borders, 2, false, F::InternalBoundaries, 1},
             Case{L::Borders, 3, false, F::InternationalBoundaries, 4},
             Case{L::Rivers, 0, false, F::Rivers, 5},
             Case{L::Rivers, 1, false, F::Rivers, 1},
             Case{L::Rivers, 4, false, F::Rivers, 4},
             Case{L::Rivers, 5, false, F::Rivers, 6},
             Case{L::Rivers, 7, false, F::Rivers, 8},
             Case{L::Rivers, 8, false, F::Rivers, 10},
             Case{L::Rivers, 10, false, F::Rivers, 12},
         }) {
        GshhgLine line;
        line.level = c.level;
        line.antarcticIceFront = c.iceFront;
        const std::optional<CbdPlace> place = CbdPlaceOf(c.layer, line);
        // The place is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(place) << static_cast<int>(c.layer) << " level " << c.level;
        EXPECT_EQ(place->family, c.family) << static_cast<int>(c.layer) << " level " << c.level;
        EXPECT_EQ(place->rank, c.rank) << static_cast<int>(c.layer) << " level " << c.level;
    }
}

TEST(GshhgRanks, LevelsOutsideTheDataSetHaveNoPlace) {
    // Shoreline level 5 is refused although 4 and 6 are accepted. River levels start at 0, so
    // there the first bad value below is -1.
    for (const auto& [layer, level] :
         {std::pair{GshhgLayer::Shorelines, 0}, std::pair{GshhgLayer::Shorelines, 5},
          std::pair{GshhgLayer::Shorelines, 7}, std::pair{GshhgLayer::Borders, 0},
          std::pair{GshhgLayer::Borders, 4}, std::pair{GshhgLayer::Rivers, -1},
          std::pair{GshhgLayer::Rivers, 11}}) {
        GshhgLine line;
        line.level = level;
        EXPECT_FALSE(CbdPlaceOf(layer, line)) << static_cast<int>(layer) << " level " << level;
    }
}

} // namespace
} // namespace kiv
