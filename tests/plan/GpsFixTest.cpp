/*
 * Checks how a GPS fix becomes a record of the document. CreateGpsFix fills in a number and a name
 * made from the position where none is given, and the fix can be found by type at once. The number
 * comes from a counter in the document that ProposeGpsFix advances too, so a proposal that is
 * dropped leaves a gap.
 */
#include "plan/GpsFix.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class GpsFixTest : public ::testing::Test {
protected:
    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

TEST_F(GpsFixTest, AnUnnamedFixGetsTheNextNumberAndItsPosition) {
    // Without a variation grid the variation is the nearest VOR's.
    doc.AddRecord(NavaidType::Vor, 47, -122, 100, 116.8, "SEA", "Seattle", -19.5, 0, 0, "a.bgl");
    // The VOR has to be in the type indexes before the first fix looks for its variation.
    doc.RebuildTypeIndexes();
    const int first = CreateGpsFix(doc, 47.5, -122.25, "", "");
    const int second = CreateGpsFix(doc, -33.5125, 151.25, "", "");
    ASSERT_EQ(first, 1);
    ASSERT_EQ(second, 2);
    ASSERT_EQ(doc.recordCount, 3);

    const NavaidRecord& fix = doc.records[1];
    EXPECT_EQ(fix.type, NavaidType::GpsFix);
    EXPECT_EQ(fix.lat, 47.5);
    EXPECT_EQ(fix.lon, -122.25);
    EXPECT_EQ(fix.altitude, 0);
    EXPECT_EQ(fix.frequency, 0);
    EXPECT_STREQ(fix.ident, "1");
    EXPECT_STREQ(fix.name, "47 30' 0\"N, 122 15' 0\"W");
    EXPECT_EQ(fix.extra1, -19.5);
    EXPECT_EQ(fix.extra2, 0);
    EXPECT_EQ(fix.extra3, 0);
    EXPECT_EQ(fix.fileIndex, doc.currentFileIndex);
    EXPECT_STREQ(doc.records[2].ident, "2");
    // 33.5125 degrees south: 0.5125 * 60 = 30.75 minutes, and 0.75 * 60 = 45 seconds.
    EXPECT_STREQ(doc.records[2].name, "33 30'45\"S, 151 15' 0\"E");

    EXPECT_EQ(doc.gpsFixIndex, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(doc.FindNearest(-33, 151, NavaidType::GpsFix), 2) << "found without a rebuild";
}

TEST_F(GpsFixTest, GivenNamesAndIdentsAreKeptAndCut) {
    const int index =
        CreateGpsFix(doc, 1, 2, "A very long fix name that goes on and on", "TOOLONG");
    // The ident is cut to 5 characters and the name to 30.
    EXPECT_STREQ(doc.records[static_cast<size_t>(index)].ident, "TOOLO");
    EXPECT_EQ(std::string(doc.records[static_cast<size_t>(index)].name),
              "A very long fix name that goes");
    EXPECT_EQ(doc.gpsFixCounter, 0) << "a given ident takes no number";
}

TEST_F(GpsFixTest, NumbersRunOnAcrossReloadsAndCancelledDialogs) {
    // A thousandth of a second below 11 degrees: rounding has to carry from the seconds through
    // the minutes into the degrees.
    const GpsFixProposal cancelled = ProposeGpsFix(doc, 11 - 0.001 / 3600, 0);
    EXPECT_EQ(cancelled.ident, "1");
    EXPECT_EQ(cancelled.name, "11 0' 0\"N, 0 0' 0\"E") << "never 60 seconds";
    doc.OnNewDocument();
    CreateGpsFix(doc, 0, 0, "", "");
    EXPECT_STREQ(doc.records[0].ident, "2");
}

TEST(FormatFixName, IsThePositionInWholeSeconds) {
    EXPECT_EQ(FormatFixName(10.5, -0.25), "10 30' 0\"N, 0 15' 0\"W");
}

} // namespace
} // namespace kiv
