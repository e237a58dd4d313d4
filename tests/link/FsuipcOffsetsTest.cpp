/*
 * Checks the conversions between raw words and degrees, feet and knots, with no link or engine
 * involved. Decoders are compared with values worked out by hand and encoders mostly with exact
 * words, and several pairs are also run there and back. The tolerance of such a round trip follows
 * the width of the word: 1e-9 degrees for the 64-bit positions, but a full step of 360 / 65536 for
 * the 16-bit variation.
 */
#include "link/FsuipcOffsets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kiv::fsuipc {
namespace {

// Gives the two's complement word of a signed value, so Word(-10) is 0xFFFFFFF6.
constexpr uint32_t Word(int32_t v) {
    return static_cast<uint32_t>(v);
}

TEST(FsuipcLatitude, DecodesWholeAndFractionWithTheSignOfTheWhole) {
    struct Case {
        Fixed64 raw;
        double expected;
    };
    const double unit = 90.0 / 10001750.0;
    // 0x80000000 as a fraction is one half. It counts away from zero, so a whole of -100 gives
    // -100.5 units and not -99.5.
    for (auto [raw, expected] : {Case{{0, 5000875}, 45.0}, Case{{0x80000000u, 100}, 100.5 * unit},
                                 Case{{0x80000000u, Word(-100)}, -100.5 * unit},
                                 Case{{0, Word(-10001750)}, -90.0}, Case{{0, 0}, 0.0}})
        EXPECT_NEAR(DecodeLatitude(raw), expected, 1e-12) << raw.whole;
}

TEST(FsuipcLatitude, EncodesTruncatedQuotientsThatDecodeBack) {
    for (double degrees : {47.449, -33.9461, 0.5, -0.5, 89.99999, -90.0, 90.0, 12.000001}) {
        const Fixed64 raw = EncodeLatitude(degrees);
        // The quotient is cut towards zero to match the decoder: -0.5 degrees is -55565.28 units,
        // so the whole is -55565 and the fraction carries the rest.
        EXPECT_EQ(static_cast<int32_t>(raw.whole),
                  static_cast<int32_t>(std::trunc(degrees / (90.0 / 10001750.0))))
            << degrees;
        EXPECT_NEAR(DecodeLatitude(raw), degrees, 1e-9) << degrees;
    }
}

TEST(FsuipcLongitude, DecodesTheCircleAndFoldsTheWestBack) {
    struct Case {
        Fixed64 raw;
        double expected;
    };
    // 0xC0000000 is three quarters of the circle, 270 degrees, which is folded back to -90.
    // Exactly half stays at +180.
    for (auto [raw, expected] :
         {Case{{0, 0x40000000u}, 90.0}, Case{{0, 0xC0000000u}, -90.0},
          Case{{0, 0x80000000u}, 180.0}, Case{{0x80000000u, 1}, 1.5 * 360.0 / 4294967296.0},
          Case{{0, 0}, 0.0}})
        EXPECT_NEAR(DecodeLongitude(raw), expected, 1e-12) << raw.whole;
}

TEST(FsuipcLongitude, EncodesWestAsPlus360AndNeverOverflowsTheWholeWord) {
    EXPECT_EQ(EncodeLongitude(-90).whole, 0xC0000000u);
    EXPECT_EQ(EncodeLongitude(-90).fraction, 0u);
    EXPECT_EQ(EncodeLongitude(180).whole, 0x80000000u);
    // -1e-15 + 360 is 360.0 in a double: a whole of 2^32 must wrap to 0, not overflow.
    EXPECT_EQ(EncodeLongitude(-1e-15).whole, 0u);
    for (double degrees : {-122.309, 151.2, -179.999999, 0.000001, -0.000001})
        EXPECT_NEAR(DecodeLongitude(EncodeLongitude(degrees)), degrees, 1e-9) << degrees;
}

TEST(FsuipcAltitude, ReadsMetresAndFractionAsFeetBelowSeaLevelToo) {
    EXPECT_NEAR(DecodeAltitudeFeet({0, 1000}), 3280.84, 1e-9);
    EXPECT_NEAR(DecodeAltitudeFeet({0x80000000u, 0}), 0.5 * 3.28084, 1e-12);
    // The Dead Sea: a negative metres word is below sea level, not four billion metres up.
    EXPECT_NEAR(DecodeAltitudeFeet({0, Word(-10)}), -32.8084, 1e-9);
    for (double feet : {0.0, 3000.0, 41000.5, -1378.0})
        EXPECT_NEAR(DecodeAltitudeFeet(EncodeAltitudeFeet(feet)), feet, 1e-6) << feet;
}

TEST(FsuipcAngles, HeadingMagVarAndSlotHeading) {
    EXPECT_DOUBLE_EQ(DecodeHeading(0x40000000u), 90.0);
    EXPECT_EQ(EncodeHeading(-90), 0xC0000000u);
    EXPECT_EQ(EncodeHeading(360), 0u);

    // 3641 units west of north read as -20.0006: magnetic = true - 20 (east variation).
    EXPECT_NEAR(DecodeMagVar(3641), -20.0006103515625, 1e-12);
    // 61895 is 65536 - 3641, the same angle on the other side of north.
    EXPECT_NEAR(DecodeMagVar(61895), 20.0006103515625, 1e-12);
    EXPECT_DOUBLE_EQ(DecodeMagVar(32768), -180.0);
    // 20 degrees are 3640.89 units, rounded to the nearest and not cut.
    EXPECT_EQ(EncodeMagVar(-20), 3641);
    EXPECT_EQ(EncodeMagVar(20), 61895);
    for (double degrees : {-179.9, -15.5, 0.0, 7.25, 179.9})
        EXPECT_NEAR(DecodeMagVar(EncodeMagVar(degrees)), degrees, 360.0 / 65536) << degrees;

    EXPECT_DOUBLE_EQ(DecodeSlotHeading(16384), 90.0);
    EXPECT_EQ(EncodeSlotHeading(360), 0);
    EXPECT_EQ(EncodeSlotHeading(359.999), 0) << "rounds up to the full circle and wraps";
}

TEST(FsuipcGroundSpeed, MetresPerSecondTimes65536AsKnots) {
    EXPECT_NEAR(DecodeGroundSpeedKnots(65536), 1.943659859524583, 1e-12);
    EXPECT_EQ(EncodeGroundSpeedKnots(250), 8429458u);
    // Converting a negative number or a NaN to an unsigned integer is undefined in C++, so both
    // have to be caught before the cast.
    EXPECT_EQ(EncodeGroundSpeedKnots(-5), 0u);
    EXPECT_EQ(EncodeGroundSpeedKnots(std::numeric_limits<double>::quiet_NaN()), 0u);
}

TEST(FsuipcAutopilot, WholeDegreesAndWholeFeetTruncated) {
    struct Case {
        double degrees;
        uint16_t expected;
    };
    // Degrees are cut first and the word second: 123.7 becomes 123, which is 22391.47 units,
    // stored as 22391. -10 is brought to 350 before that.
    for (auto [degrees, expected] :
         {Case{123.7, 22391}, Case{359.99, 65353}, Case{360, 0}, Case{-10, 63715}, Case{0, 0}})
        EXPECT_EQ(EncodeApHeading(degrees), expected) << degrees;
    EXPECT_NEAR(DecodeApHeading(22391), 123.0, 0.01);

    // 5000 feet are just under 1524 metres; times 65536 and cut, that is 99876860.
    EXPECT_EQ(EncodeApAltitudeFeet(5000.9), 99876860u);
    EXPECT_EQ(EncodeApAltitudeFeet(-1), 0u) << "no negative target wraps round to the top";
    // Too large a target stops at the highest word instead of wrapping.
    EXPECT_EQ(EncodeApAltitudeFeet(1e12), 0xFFFFFFFFu);
    EXPECT_NEAR(DecodeApAltitudeFeet(99876860u), 5000.0, 0.001);
}

TEST(FsuipcVersions, ServerNoOlderThan19980005AndTheFadeMark) {
    struct Case {
        uint32_t server;
        uint32_t sim;
        bool accepted;
    };
    // The high half of the second word must be 0xFADE, while the low half may vary, zero included.
    // For the server the limit itself is still accepted.
    for (auto [server, sim, accepted] :
         {Case{0x19980005, 0xFADE0001, true}, Case{0x36000000, 0xFADE0007, true},
          Case{0x19980004, 0xFADE0007, false}, Case{0x36000000, 0x00000007, false},
          Case{0x36000000, 0xFADF0007, false}, Case{0x36000000, 0xFADE0000, true}})
        EXPECT_EQ(AcceptServerVersions(server, sim), accepted) << std::hex << server << " " << sim;
}

} // namespace
} // namespace kiv::fsuipc
