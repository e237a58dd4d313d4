/*
 * Pins down how text put at a column is clipped, overlaid and cleaned in a line of fixed width.
 */
#include "export/FixedColumnLine.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(FixedColumnLine, ALongFieldRunsIntoTheNextWhichOverwritesIt) {
    FixedColumnLine line(12);
    line.Put(0, "ABCDEFGH");
    line.Put(5, "xy");
    EXPECT_EQ(line.Ended(), "ABCDExyH    \n");
}

TEST(FixedColumnLine, NothingRunsPastTheWidthOrBreaksTheLine) {
    FixedColumnLine line(6);
    // Only columns 3 to 5 are left of the six, so 123 stays.
    line.Put(3, "123456");
    line.Put(9, "beyond");
    line.Put(0, "a\nb");
    EXPECT_EQ(line.Ended(), "a b123\n");
    EXPECT_EQ(WithoutControls("t\tab\r\x01z"), "t ab  z");
}

} // namespace
} // namespace kiv
