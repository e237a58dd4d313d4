/*
 * Checks the scaling of outline map coordinates and how CKivDoc collects the map files of its
 * folder while it is constructed. Points from the files are appended to one flat vector, latitude
 * before longitude, in file name order. outlineMapsLoaded becomes 1 when the run completes, even
 * with no files, and then keeps later calls from reading again; a file that cannot be opened
 * leaves it at 0.
 */
#include "database/OutlineMapFiles.h"

#include "database/KivDoc.h"
#include "support/OutlineMapWriter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::OutlineAt;
using test::OutlinePair;
using test::WriteOutlineMap;

// Flattens pairs into the order of outlinePoints, so that pair i is at 2 * i and 2 * i + 1. A {0,
// 0} separator is kept like other pairs.
std::vector<int32_t> Values(const std::vector<OutlinePair>& pairs) {
    std::vector<int32_t> values;
    for (const OutlinePair& p : pairs) {
        values.push_back(p.lat);
        values.push_back(p.lon);
    }
    return values;
}

TEST(OutlineMapFiles, UnitsAreFractionsOfHalfTheRange) {
    // Half the range is 2^31 units, so 2^30 is half of 90 degrees in latitude and half of 180 in
    // longitude.
    EXPECT_DOUBLE_EQ(OutlineLatitude(1 << 30), 45);
    EXPECT_DOUBLE_EQ(OutlineLongitude(1 << 30), 90);
    EXPECT_DOUBLE_EQ(OutlineLatitude(-2147483647 - 1), -90);
    EXPECT_DOUBLE_EQ(OutlineLongitude(-2147483647 - 1), -180);
    // One unit of longitude is 180 / 2^31, about 8.4e-8 degrees, so the tolerance allows little
    // more than one unit.
    EXPECT_NEAR(OutlineLongitude(OutlineAt(0, -0.25).lon), -0.25, 1e-7);
}

TEST(OutlineMapFiles, TheDocumentReadsEveryMapFileInNameOrder) {
    test::TempDir dir;
    const std::vector<OutlinePair> a{OutlineAt(1, 2), OutlineAt(3, 4), {0, 0}, OutlineAt(5, 0)};
    const std::vector<OutlinePair> b{OutlineAt(-1, -2), OutlineAt(0, 7)};
    // The five extra bytes are less than one pair of two 32-bit values. The upper-case extension
    // must be accepted as well, and b is written before a so that creation order differs from name
    // order.
    dir.Write("b.MAP", WriteOutlineMap(b) + std::string("\x01\x02\x03\x04\x05", 5));
    dir.Write("a.map", WriteOutlineMap(a));
    dir.Write("c.txt", WriteOutlineMap(b));
    std::filesystem::create_directory(dir.File("d.map")); // a folder is no map file
    RecordingNotifier notifier;
    CKivDoc doc(dir.path(), notifier);
    std::vector<int32_t> expected = Values(a);
    const std::vector<int32_t> second = Values(b); // the cut pair at its end left out
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(doc.outlinePoints, expected);
    EXPECT_EQ(doc.outlineMapsLoaded, 1);
    EXPECT_TRUE(notifier.messages.empty());

    // Once only.
    dir.Write("e.map", WriteOutlineMap(a));
    doc.LoadOutlineMaps();
    EXPECT_EQ(doc.outlinePoints, expected);
}

TEST(OutlineMapFiles, NoMapFilesIsLoadedWithNothingToDraw) {
    test::TempDir dir;
    RecordingNotifier notifier;
    CKivDoc doc(dir.path(), notifier);
    EXPECT_EQ(doc.outlineMapsLoaded, 1);
    EXPECT_TRUE(doc.outlinePoints.empty());
    EXPECT_TRUE(notifier.messages.empty());
}

TEST(OutlineMapFiles, AFileThatCannotBeOpenedStopsLoadingAndIsReported) {
    test::TempDir dir;
    dir.Write("a.map", WriteOutlineMap({OutlineAt(1, 2)}));
    // A link to a missing target appears in the folder listing but fails to open.
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("b.map"));
    dir.Write("c.map", WriteOutlineMap({OutlineAt(3, 4)}));
    RecordingNotifier notifier;
    CKivDoc doc(dir.path(), notifier);
    EXPECT_EQ(doc.outlineMapsLoaded, 0);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Error opening map file b.map");
    // Points read before the failure stay, and c.map after it is not read.
    EXPECT_EQ(doc.outlinePoints, Values({OutlineAt(1, 2)}));
}

} // namespace
} // namespace kiv
