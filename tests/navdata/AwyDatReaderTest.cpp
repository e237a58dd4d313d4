/*
 * Checks that ReadAwyDat turns airway rows into segments, one for each airway a row names, and
 * that it stops at a bad row with a message giving file and line.
 */
#include "NavDataReadTest.h"

namespace kiv {
namespace {

using namespace navdata;
using namespace test;

class AwyDatReaderTest : public NavDataReadTest {};

TEST_F(AwyDatReaderTest, ReadsASegmentOnceForEachOfItsAirways) {
    ASSERT_TRUE(Read(ReadAwyDat, 640, SampleAwyRows()));
    ASSERT_EQ(data.airways.size(), 4u);
    const AirwaySegment& v23 = data.airways[0];
    EXPECT_EQ(v23.airway, "V23");
    EXPECT_DOUBLE_EQ(v23.lat1, 47.4375);
    EXPECT_DOUBLE_EQ(v23.lon1, -122.308333);
    EXPECT_DOUBLE_EQ(v23.lat2, 47.9);
    EXPECT_DOUBLE_EQ(v23.lon2, -122.1);
    EXPECT_EQ(data.airways[1].airway, "J1");
    EXPECT_EQ(data.airways[2].airway, "J501");
    // A segment carries its own copy of both ends, whichever of the row's airways it stands for.
    EXPECT_DOUBLE_EQ(data.airways[2].lat2, 49.9);
    EXPECT_EQ(data.airways[3].airway, "UL9");
}

TEST_F(AwyDatReaderTest, NamesTheFileAndLineOfTheFirstBadRow) {
    struct Case {
        const char* row;
        const char* message;
    };
    for (const auto& [row, message] :
         {Case{"A 1 2 B 3 4 1 020 180", "awy.dat line 4: the airway name is missing"},
          Case{"A 1 2 B 93 4 1 020 180 V1", "awy.dat line 4: latitude 93 is out of range"},
          Case{"A 1 2", "awy.dat line 4: latitude is missing"}}) {
        notifier.messages.clear();
        data = {};
        EXPECT_FALSE(Read(ReadAwyDat, 640, {row}, "awy.dat")) << row;
        EXPECT_EQ(Message(), message);
        // No good row comes first here, so a segment left behind would be a half-read one.
        EXPECT_TRUE(data.airways.empty());
    }
}

} // namespace
} // namespace kiv
