/*
 * Checks how a position is turned into a word of the one-degree declination grid, how that word
 * becomes degrees of variation, and where CKivDoc takes the grid from. StoreMagVarGrid reads a
 * declination file's section and caches its words as magvar.kiv in the document's folder, where
 * the next document finds them while it is constructed. Without a grid, MagneticVariation falls
 * back to the nearest VOR, or to 0 if there is none.
 */
#include "database/MagVarGrid.h"

#include "database/KivDoc.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

using test::TempDir;

// Words run column by column, 181 rows from south to north in each, so Index(348, 48) is 348 * 181
// + 138 = 63126. Nothing is wrapped or clamped here: pass a column from 0 to 359.
size_t Index(int column, int lat) {
    return static_cast<size_t>(column) * 181 + static_cast<size_t>(lat + 90);
}

TEST(MagVarWordIndex, RoundsToTheNearestDegreeWithHalvesGoingUp) {
    struct Case {
        double lat, lon;
        size_t index;
    };
    // A rounded longitude wraps, so 359.6 ends in column 0 and -0.6 in 359, while a latitude is
    // clamped, so 95 ends in row 90. Halves go up below zero too: -12.5 gives -12.
    for (auto [lat, lon, index] :
         {Case{47.6, -12.3, Index(348, 48)}, Case{0, 179.7, Index(180, 0)},
          Case{0, -180, Index(180, 0)}, Case{-12.5, 0, Index(0, -12)}, Case{0.5, -0.5, Index(0, 1)},
          Case{0, -0.6, Index(359, 0)}, Case{90, 0, Index(0, 90)}, Case{-90, 359.6, Index(0, -90)},
          Case{95, 0, Index(0, 90)}, Case{-91, 540, Index(180, -90)}})
        EXPECT_EQ(MagVarWordIndex(lat, lon), index) << lat << ", " << lon;
    EXPECT_FALSE(MagVarWordIndex(std::numeric_limits<double>::quiet_NaN(), 0).has_value());
}

TEST(MagVarWordToWestPositive, EastIsNegative) {
    // A full turn is 65536 units, so 1000 units are 1000 * 360 / 65536 = 5.493 degrees; 65536 -
    // 1000 is the 16-bit pattern of -1000.
    EXPECT_NEAR(MagVarWordToWestPositive(1000), -5.493, 0.001);
    EXPECT_NEAR(MagVarWordToWestPositive(65536 - 1000), 5.493, 0.001);
    // A negated zero would be -0.0, which compares equal to 0, so the sign bit itself is tested.
    EXPECT_FALSE(std::signbit(MagVarWordToWestPositive(0)));
}

// A declination file's variation section: 8 header bytes, then the words, each
// here made from its column and row so that every lookup can be checked.
std::string DeclinationSection() {
    std::string section(8 + kMagVarFileBytes, '\0');
    for (size_t i = 0; i < kMagVarWords; ++i) {
        // The product is cut to 16 bits, but as 7 is odd, two indices less than 65536 apart still
        // get different words.
        const auto word = static_cast<uint16_t>(i * 7);
        section[8 + 2 * i] = static_cast<char>(word & 0xFF);
        section[8 + 2 * i + 1] = static_cast<char>(word >> 8);
    }
    return section;
}

ByteReader ReaderOf(const std::string& bytes) {
    return ByteReader(std::as_bytes(std::span(bytes)));
}

TEST(MagneticVariation, WithoutGridUsesTheNearestVorOrZero) {
    TempDir home;
    SilentNotifier notifier;
    CKivDoc doc(home.path(), notifier);
    EXPECT_EQ(doc.MagneticVariation(47, -122), 0);
    doc.AddRecord(NavaidType::Vor, 47.4, -122.3, 0, 116.8, "SEA", "Seattle", 19.5, 0, 0, "");
    doc.AddRecord(NavaidType::Vor, 10, 10, 0, 116.8, "FAR", "Far", -3, 0, 0, "");
    doc.RebuildTypeIndexes();
    EXPECT_EQ(doc.MagneticVariation(47, -122), 19.5);
}

TEST(MagneticVariation, ADeclinationFileSurvivesARestartThroughMagvarKiv) {
    TempDir home;
    SilentNotifier notifier;
    const std::string section = DeclinationSection();
    double before = 0;
    {
        // This document is gone at the end of the block, so the second one can have the grid only
        // from the file.
        CKivDoc doc(home.path(), notifier);
        ASSERT_TRUE(doc.StoreMagVarGrid(ReaderOf(section)));
        EXPECT_EQ(doc.magVarLoaded, 1);
        before = doc.MagneticVariation(47.6, -12.3);
        EXPECT_EQ(before, MagVarWordToWestPositive(static_cast<uint16_t>(Index(348, 48) * 7)));
    }
    EXPECT_EQ(home.Read("magvar.kiv"), section.substr(8));
    CKivDoc restarted(home.path(), notifier);
    EXPECT_EQ(restarted.magVarLoaded, 1);
    EXPECT_EQ(restarted.MagneticVariation(47.6, -12.3), before);
}

TEST(MagneticVariation, AShortCacheIsNotATableAndIsLeftAlone) {
    TempDir home;
    const std::string shortFile(kMagVarFileBytes - 1, '\x10');
    home.Write("magvar.kiv", shortFile);
    SilentNotifier notifier;
    CKivDoc doc(home.path(), notifier);
    EXPECT_EQ(doc.magVarLoaded, 0);
    doc.AddRecord(NavaidType::Vor, 1, 1, 0, 0, "V", "V", 4.25, 0, 0, "");
    doc.RebuildTypeIndexes();
    EXPECT_EQ(doc.MagneticVariation(0, 0), 4.25);
    EXPECT_EQ(home.Read("magvar.kiv"), shortFile);
}

TEST(MagneticVariation, AShortSectionChangesNothing) {
    TempDir home;
    SilentNotifier notifier;
    CKivDoc doc(home.path(), notifier);
    const std::string section = DeclinationSection().substr(0, 8 + kMagVarFileBytes - 2);
    EXPECT_FALSE(doc.StoreMagVarGrid(ReaderOf(section)));
    EXPECT_EQ(doc.magVarLoaded, 0);
    EXPECT_FALSE(FileExists(home.File("magvar.kiv")));
}

TEST(MagneticVariation, TheGridServesEvenWhenItCannotBeCached) {
    TempDir home;
    SilentNotifier notifier;
    // The folder is never created, so the cache file cannot be written there.
    CKivDoc doc(home.File("missing-folder"), notifier);
    ASSERT_TRUE(doc.StoreMagVarGrid(ReaderOf(DeclinationSection())));
    EXPECT_EQ(doc.magVarLoaded, 1);
    // Word 10 * 181 + 100 = 1910 holds 13370, so the grid's answer is not 0, whereas the fallback
    // without VORs would be.
    EXPECT_NE(doc.MagneticVariation(10, 10), 0);
}

} // namespace
} // namespace kiv
