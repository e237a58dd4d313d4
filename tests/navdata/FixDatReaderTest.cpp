/*
 * Checks that ReadFixDat keeps fixes in file order and that a bad row ends the reading with a
 * message while the fixes before it stay.
 */
#include "NavDataReadTest.h"

namespace kiv {
namespace {

using namespace navdata;
using namespace test;

class FixDatReaderTest : public NavDataReadTest {};

TEST_F(FixDatReaderTest, ReadsEveryFix) {
    ASSERT_TRUE(Read(ReadFixDat, 600, SampleFixRows()));
    ASSERT_EQ(data.fixes.size(), 3u);
    EXPECT_EQ(data.fixes[0].name, "KARLO");
    EXPECT_DOUBLE_EQ(data.fixes[0].lat, 47.4375);
    EXPECT_DOUBLE_EQ(data.fixes[0].lon, -122.308333);
    EXPECT_EQ(data.fixes[2].name, "LONDN");
    EXPECT_DOUBLE_EQ(data.fixes[2].lon, -0.1);
}

TEST_F(FixDatReaderTest, NamesTheFileAndLineOfTheFirstBadRow) {
    struct Case {
        const char* row;
        const char* message;
    };
    // A row is latitude, longitude and name, and leading blanks do not count as a word. Cutting
    // words off the end therefore reports first the name and then the longitude as missing.
    for (const auto& [row, message] :
         {Case{" 47.5 -190.0 BADLO", "Navaids/fix.dat line 5: longitude -190.0 is out of range"},
          Case{" 47.5 -122.0", "Navaids/fix.dat line 5: the name is missing"},
          Case{" 47.5", "Navaids/fix.dat line 5: longitude is missing"}}) {
        notifier.messages.clear();
        data = {};
        EXPECT_FALSE(Read(ReadFixDat, 600, {" 1.0 2.0 FIRST", row}, "Navaids/fix.dat")) << row;
        EXPECT_EQ(Message(), message);
        // Only FIRST is left; the bad row adds no partly filled fix.
        EXPECT_EQ(data.fixes.size(), 1u);
    }
}

} // namespace
} // namespace kiv
