/*
 * Tests the dialog that places a GPS fix at a heading and distance from a navaid. Spinning or
 * typing either value moves the fix and renews the texts and the proposed name that depend on it,
 * and Create then adds the fix to the document as a record. The number proposed as ident comes
 * from a counter in the document, so dialogs and unnamed fixes draw on the same sequence.
 */
#include "plan/GpsFixFromNavaid.h"

#include "geo/CoordinateText.h"
#include "plan/GpsFix.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class GpsFixFromNavaidTest : public ::testing::Test {
protected:
    // Declared before doc, which is constructed with it; members are destroyed in reverse order,
    // so the notifier outlives the document.
    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

TEST_F(GpsFixFromNavaidTest, SetUpRoundsTheHeadingAndCutsTheDistance) {
    // 89.6 rounds to 90, while 60.08 is cut to 60.0. A distance of 60 due east along the equator
    // is one degree of longitude.
    const GpsFixFromNavaid dialog(doc, 0, 0, 89.6, 60.08);
    EXPECT_EQ(dialog.heading(), 90);
    EXPECT_DOUBLE_EQ(dialog.distance(), 60.0);
    EXPECT_NEAR(dialog.lat(), 0, 1e-12);
    EXPECT_NEAR(dialog.lon(), 1, 1e-12);
    EXPECT_EQ(dialog.latitudeText(), FormatLatitudeDms(dialog.lat()));
    // The literal is split because a hex escape takes in every hex digit that follows, so the 0 of
    // the minutes would become part of it.
    EXPECT_EQ(dialog.longitudeText(), "E1\xB0"
                                      "0'0.00\"");
    EXPECT_EQ(dialog.reverseHeadingText(), "270");
    EXPECT_EQ(dialog.name(), FormatFixName(dialog.lat(), dialog.lon()));
    EXPECT_EQ(dialog.ident(), "1");
    // 264.5 rounds up to 265, and 265 - 180 = 85 is padded to three places.
    EXPECT_EQ(GpsFixFromNavaid(doc, 0, 0, 264.5, 10.99).reverseHeadingText(), " 85")
        << "three places at set-up";
    EXPECT_EQ(GpsFixFromNavaid(doc, 0, 0, 264.5, 10.99).distance(), 10.9);
    EXPECT_EQ(GpsFixFromNavaid(doc, 0, 0, 180, 1).reverseHeadingText(), "360");
    EXPECT_EQ(doc.gpsFixCounter, 4) << "every dialog takes a number";
}

TEST_F(GpsFixFromNavaidTest, HeadingSpinsWrapWithinZeroTo360) {
    struct Case {
        double start;
        int steps;
        double heading;
        const char* reverse;
    };
    // 0 and 360 are both accepted as headings, but spinning up from 359 gives 360 and the next
    // step gives 1, while spinning down from 0 gives 359.
    for (const auto& [start, steps, heading, reverse] :
         {Case{0, -1, 359, "179"}, Case{360, 1, 1, "181"}, Case{359, 1, 360, "180"},
          Case{265, 1, 266, "86"}, Case{180, -1, 179, "359"}}) {
        GpsFixFromNavaid dialog(doc, 10, 20, start, 30);
        dialog.SpinHeading(steps);
        EXPECT_EQ(dialog.heading(), heading) << start << " by " << steps;
        EXPECT_EQ(dialog.reverseHeadingText(), reverse) << start << " by " << steps;
        double lat = 10, lon = 20;
        OffsetPosition(30, heading, lat, lon);
        // Compared exactly: the position has to come from one offset from the navaid at 10, 20,
        // not from shifting the previous fix.
        EXPECT_EQ(dialog.lat(), lat);
        EXPECT_EQ(dialog.lon(), lon);
    }
}

TEST_F(GpsFixFromNavaidTest, DistanceSpinsStopAtZero) {
    GpsFixFromNavaid dialog(doc, 10, 20, 0, 0.5);
    dialog.SpinDistance(1);
    EXPECT_DOUBLE_EQ(dialog.distance(), 1.5);
    EXPECT_NEAR(dialog.lat(), 10.025, 1e-12);
    // The first step gives 0.5; the second would give -0.5 and is held at 0, which puts the fix on
    // the navaid itself.
    dialog.SpinDistance(-1);
    dialog.SpinDistance(-1);
    EXPECT_EQ(dialog.distance(), 0);
    EXPECT_EQ(dialog.lat(), 10);
    EXPECT_EQ(dialog.name(), "10 0' 0\"N, 20 0' 0\"E");
}

TEST_F(GpsFixFromNavaidTest, TypedValuesMoveTheFixAndRenameIt) {
    GpsFixFromNavaid dialog(doc, 10, 20, 0, 60);
    dialog.SetDistance(120);
    EXPECT_NEAR(dialog.lat(), 12, 1e-12);
    EXPECT_EQ(dialog.name(), FormatFixName(dialog.lat(), dialog.lon()));
    dialog.SetHeading(200);
    EXPECT_LT(dialog.lat(), 10);
    EXPECT_EQ(dialog.latitudeText(), FormatLatitudeDms(dialog.lat()));
    EXPECT_EQ(dialog.reverseHeadingText(), "20") << "kept in step with the typed heading";
    dialog.SetHeading(-900);
    EXPECT_EQ(dialog.reverseHeadingText(), "0");
}

TEST_F(GpsFixFromNavaidTest, OkMakesTheFixWhereTheFieldsSay) {
    GpsFixFromNavaid dialog(doc, 10, 20, 90, 60);
    // 90 steps down from 90 give heading 0, so the fix lies 60 due north, one degree up at
    // latitude 11.
    dialog.SpinHeading(-90);
    const int named = dialog.Create("MYFIX", "MF1");
    EXPECT_EQ(doc.records[static_cast<size_t>(named)].lat, dialog.lat());
    EXPECT_NEAR(doc.records[static_cast<size_t>(named)].lat, 11, 1e-12);
    EXPECT_STREQ(doc.records[static_cast<size_t>(named)].name, "MYFIX");
    EXPECT_STREQ(doc.records[static_cast<size_t>(named)].ident, "MF1");

    // An empty ident draws a fresh number at this point, not the one the dialog proposed, while an
    // empty name yields the proposed name.
    const int unnamed = dialog.Create("", "");
    EXPECT_STREQ(doc.records[static_cast<size_t>(unnamed)].ident, "2") << "the dialog took 1";
    EXPECT_EQ(std::string(doc.records[static_cast<size_t>(unnamed)].name), dialog.name());
}

} // namespace
} // namespace kiv
