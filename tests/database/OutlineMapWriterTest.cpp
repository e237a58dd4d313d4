#include "database/OutlineMapWriter.h"

#include "database/KivDoc.h"
#include "database/OutlineMapFiles.h"
#include "platform/Notifier.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(OutlineMapWriter, PolylinesReadBackSeparatedAndAPointOnZeroZeroDoesNotEndOne) {
    const test::TempDir dir;
    // Null Island lies on the line: written as it stands it would split the polyline.
    dir.Write("a.map", WriteOutlineMap(OutlinePolylines(
                           {{{1, -1}, {0, 0}, {-1, 1}}, {{89.9999999999, 179.9999999999}}})));
    RecordingNotifier notifier;
    CKivDoc doc(dir.path(), notifier);
    const std::vector<int32_t>& p = doc.outlinePoints;
    ASSERT_EQ(p.size(), 2u * 5);
    EXPECT_NEAR(OutlineLatitude(p[0]), 1, 1e-7);
    EXPECT_NEAR(OutlineLongitude(p[1]), -1, 1e-7);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 1); // one unit east of Greenwich
    EXPECT_NEAR(OutlineLongitude(p[5]), 1, 1e-7);
    EXPECT_EQ(p[6], 0); // the separator
    EXPECT_EQ(p[7], 0);
    EXPECT_EQ(p[8], 2147483647); // the north pole's row stops one unit short
    EXPECT_EQ(p[9], 2147483647);
}

} // namespace
} // namespace kiv
