/*
 * Follows the magnetic variation grid from the model's coefficients to the value a document gives
 * for a position. The expected values come straight from WmmModel and are compared with the 16-bit
 * words of the grid or with lookups in a written file. Two sign rules meet here: the model and the
 * words count east as positive, the document counts west as positive. Further tests cover a date
 * past the model's span, unusable model files and the rounding of a single word.
 */
#include "seed/MagVarGridFromModel.h"

#include "database/KivDoc.h"
#include "database/MagVarGrid.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "seed/WmmModel.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

// EXPECT is used because ASSERT returns without a value and cannot stand in a function that
// returns one. Each failed stage passes an empty value on to the next, so callers must check the
// pointer for null.
std::unique_ptr<WmmModel> ShippedModel() {
    std::string error;
    const std::optional<WmmCoefficients> coefficients =
        ParseWmmCoefficients(ReadWholeFile(KIV_TEST_WMM_COF).value_or(""), error);
    EXPECT_TRUE(coefficients) << error;
    auto model = WmmModel::Create(coefficients.value_or(WmmCoefficients{}), error);
    EXPECT_TRUE(model) << error;
    return model;
}

// The grid written for a date and read back by the document as any magvar.kiv
// is: every lookup is the model's declination at the nearest whole degree,
// west positive, within the word's resolution.
TEST(MagVarGridFromModel, TheDocumentReadsBackTheModelAtTheNearestWholeDegree) {
    const TempDir dir;
    RecordingNotifier notifier;
    ASSERT_TRUE(WriteMagVarGridFromModel(dir.path(), KIV_TEST_WMM_COF, {2026, 7, 2}, notifier));
    EXPECT_TRUE(notifier.messages.empty());
    // 360 columns of longitude by 181 rows of latitude (-90 to 90) make 65160 words of two bytes
    // each.
    EXPECT_EQ(ReadWholeFile(dir.File("magvar.kiv")).value_or("").size(), 130320u);

    const std::unique_ptr<WmmModel> model = ShippedModel();
    ASSERT_TRUE(model);
    const double year = DecimalYear({2026, 7, 2});
    CKivDoc doc(dir.path(), notifier);
    ASSERT_EQ(doc.magVarLoaded, 1);
    // One word is 1/65536 of a turn, about 0.0055 degrees. Rounding to the nearest word is off by
    // half of that at most, which is the tolerance below; the added 1e-9 absorbs floating-point
    // noise.
    const double word = 360.0 / 65536;
    struct Case {
        double lat, lon;         // looked up
        double gridLat, gridLon; // the grid point it uses
    };
    // Longitude 179.7 rounds to 180, which is the same meridian as -180 and shares its column.
    for (const Case& c : {
             Case{47.6, -122.3, 48, -122},                             // Seattle: about 15 east
             Case{47.6, -12.3, 48, -12}, Case{-33.9, 151.2, -34, 151}, // Sydney: about 13 east
             Case{51.5, -0.1, 52, 0}, Case{-12.5, 20.5, -12, 21},      // halves go up
             Case{10, 179.7, 10, -180},                                // column 180
             Case{10, -180, 10, -180}, Case{89.9, 45, 90, 45}, Case{-90, -100, -90, -100},
             Case{64, -60.4, 64, -60}, // Greenland: strongly west
         }) {
        const double expected = -model->Declination(year, c.gridLat, c.gridLon);
        EXPECT_NEAR(doc.MagneticVariation(c.lat, c.lon), expected, word / 2 + 1e-9)
            << c.lat << ", " << c.lon;
    }
    EXPECT_LT(doc.MagneticVariation(47.6, -122.3), -14.0); // east variation is negative
    EXPECT_GT(doc.MagneticVariation(64, -60.4), 20.0);
}

TEST(MagVarGridFromModel, EveryWordOfTheGridIsTheDeclinationOfItsCell) {
    const std::unique_ptr<WmmModel> model = ShippedModel();
    ASSERT_TRUE(model);
    const std::vector<uint16_t> grid = ComputeMagVarGrid(*model, 2027.0);
    ASSERT_EQ(grid.size(), kMagVarWords);
    // Sample every seventh word across the whole grid, both hemispheres and both signs.
    for (size_t index = 0; index < kMagVarWords; index += 7) {
        // The words run column by column, each from the south pole up, and columns from 180 on are
        // western longitudes. Word 32760 is column 180, row 180: latitude 90, longitude -180. As 7
        // and 181 share no factor, the samples reach every row.
        const size_t column = index / kMagVarRows;
        const double lat = static_cast<double>(index % kMagVarRows) - 90;
        const double lon = static_cast<double>(column) - (column < 180 ? 0.0 : 360.0);
        EXPECT_EQ(grid[index], MagVarWordFromEastDegrees(model->Declination(2027.0, lat, lon)))
            << lat << ", " << lon;
    }
}

TEST(MagVarGridFromModel, ADateBeyondTheModelIsComputedWithAWarning) {
    const TempDir dir;
    RecordingNotifier notifier;
    // The coefficients run from 2025 to 2030, so this date is past their end. The grid is still
    // written, and the one message names the date.
    ASSERT_TRUE(WriteMagVarGridFromModel(dir.path(), KIV_TEST_WMM_COF, {2031, 3, 1}, notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Warning);
    EXPECT_NE(notifier.messages[0].text.find("2031-03-01"), std::string::npos);
    EXPECT_TRUE(FileExists(dir.File("magvar.kiv")));
}

TEST(MagVarGridFromModel, AMissingOrBadModelLeavesTheOldGridAlone) {
    const TempDir dir;
    dir.Write("magvar.kiv", "old");
    dir.Write("bad.cof", "    2025.0  WMM-2025  2024.866  11/13/2024\n  1 0 x\n");
    // The first file fails on reading, the second on parsing, as its term line holds an x where a
    // number belongs. Both failures have to come before magvar.kiv is touched.
    for (const std::string& file : {dir.File("missing.cof"), dir.File("bad.cof")}) {
        RecordingNotifier notifier;
        EXPECT_FALSE(WriteMagVarGridFromModel(dir.path(), file, {2026, 1, 1}, notifier));
        ASSERT_EQ(notifier.messages.size(), 1u) << file;
        EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(dir.Read("magvar.kiv"), "old");
    }
}

TEST(MagVarWordFromEastDegrees, WrapsAndRoundsToTheNearestWord) {
    EXPECT_EQ(MagVarWordFromEastDegrees(0), 0);
    EXPECT_EQ(MagVarWordFromEastDegrees(360.0 / 65536 * 1000), 1000);
    EXPECT_EQ(MagVarWordFromEastDegrees(-360.0 / 65536 * 1000), 65536 - 1000);
    // This is about -0.18 of a word, which rounds to 0 before any wrapping.
    EXPECT_EQ(MagVarWordFromEastDegrees(-0.001), 0); // nearer to 0 than to 65535
    // This is about 65535.8 words; it rounds to 65536, which has to wrap to 0 to fit in 16 bits.
    EXPECT_EQ(MagVarWordFromEastDegrees(359.999), 0);
    EXPECT_EQ(MagVarWordFromEastDegrees(180), 32768);
    EXPECT_NEAR(MagVarWordToWestPositive(MagVarWordFromEastDegrees(15.3)), -15.3, 0.003);
    EXPECT_NEAR(MagVarWordToWestPositive(MagVarWordFromEastDegrees(-81.7)), 81.7, 0.003);
}

} // namespace
} // namespace kiv
