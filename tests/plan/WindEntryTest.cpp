/*
 * Checks the conversion between a wind as entered, whole knots and the direction it blows from,
 * and the magnetic direction it blows towards: there and back without loss, and no wind for
 * figures out of range.
 */
#include "plan/WindEntry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(WindEntry, TheRowsTowardsMagneticDirectionGivesTheWindBack) {
    // Variations near 180 push the sum past both ends of the circle: 359 blows towards 179, and
    // 179 less 179.9 is -0.9, which has to wrap.
    for (int direction : {0, 1, 90, 179, 180, 181, 270, 359})
        for (double magVar : {0.0, 15.7, -15.7, -179.9, 179.9, 0.4})
            for (int speed : {0, 1, 35, 359}) {
                const WindEntry wind{speed, direction};
                const double towards = WindTowardsMagnetic(wind, magVar);
                EXPECT_GE(towards, 0);
                EXPECT_LE(towards, 360);
                EXPECT_EQ(WindFromTowardsMagnetic(speed, towards, magVar), wind)
                    << speed << " kt from " << direction << " at variation " << magVar;
            }
    // From 180 true with 0 variation blows towards 360 (or 0): both read back as 180.
    EXPECT_EQ(WindTowardsMagnetic({10, 180}, 0), 360);
    EXPECT_EQ(WindFromTowardsMagnetic(10, 0, 0), (WindEntry{10, 180}));
    // A direction that rounds to 360 is north.
    EXPECT_EQ(WindFromTowardsMagnetic(10, 180.2, 0), (WindEntry{10, 0}));
}

TEST(WindEntry, ValuesNoRowCanHaveGiveNoWind) {
    struct Case {
        double speed, towards, magVar;
    };
    // Comparisons with NaN are false, so a check for "below 0 or above the limit" alone would let
    // the NaN rows through.
    for (const auto& [speed, towards, magVar] :
         {Case{-0.5, 90, 0}, Case{400.5, 90, 0}, Case{20, -1, 0}, Case{20, 360.5, 0},
          Case{NAN, 90, 0}, Case{20, NAN, 0}, Case{INFINITY, 90, 0}, Case{20, 90, NAN}})
        EXPECT_FALSE(WindFromTowardsMagnetic(speed, towards, magVar).has_value())
            << speed << " " << towards << " " << magVar;
    // Both upper limits belong to the range.
    EXPECT_EQ(WindFromTowardsMagnetic(400, 360, 0), (WindEntry{400, 180}));
}

} // namespace
} // namespace kiv
