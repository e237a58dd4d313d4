/*
 * Checks the import that turns GSHHG shorelines, borders and rivers into the line files of the
 * fancy maps and the outline map. Fixture files are written to one temporary folder and the import
 * writes its results to another. The line files are then decoded with the map code's own
 * functions, and the outline map is loaded by building a document on the output folder. The import
 * takes two resolution letters, the first for the line files and the second for the outline, and a
 * source that cannot be read must leave no output at all.
 */
#include "seed/GshhgImport.h"

#include "database/KivDoc.h"
#include "database/OutlineMapFiles.h"
#include "map/CbdFile.h"
#include "map/CbdWriter.h"
#include "map/FancyMapConstants.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "support/GshhgWriter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::GshhgFixture;
using test::GshhgFixtureLayer;
using test::TempDir;

// One decoded segment: its dictionary entry, kept whole so that tests can check the bounding box,
// and its points in absolute arcseconds.
struct ReadLine {
    int rank;
    CbdEntry entry;
    std::vector<ArcsecondPoint> points;
};

// Every segment of a line file, through the fancy maps' own reader.
std::vector<ReadLine> ReadCbd(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    EXPECT_TRUE(bytes) << path;
    // The span below points into this string, so it needs a name and must live as long as the
    // reader.
    const std::string contents = bytes.value_or("");
    const ByteReader file(std::as_bytes(std::span(contents)));
    EXPECT_EQ(ReadCbdMagic(file), kCbdMagic);
    const std::optional<CbdHeader> header = ReadCbdHeader(file);
    EXPECT_TRUE(header);
    std::vector<ReadLine> lines;
    // EXPECT does not stop the function, so a missing header has to be caught here; the loop then
    // does not run and the result is empty.
    for (size_t i = 0; header && i < static_cast<size_t>(header->segmentCount); ++i) {
        const std::optional<CbdEntry> entry = ReadCbdEntry(file, CbdEntryOffset(*header, i));
        EXPECT_TRUE(entry);
        if (!entry) break;
        const std::optional<CbdSegmentStart> start =
            ReadCbdSegmentStart(file, entry->segmentOffset);
        EXPECT_TRUE(start);
        if (!start) break;
        // The segment's start is its first point, so a segment with n strokes gives n + 1 points.
        ReadLine line{entry->rank, *entry, {{start->lat, start->lon}}};
        size_t at = entry->segmentOffset + kCbdSegmentHeaderBytes;
        // Strokes differ in size, so the position of the next one is known only after decoding
        // this one. Each holds a step from the point before it, which is why the sum uses the last
        // point added.
        for (int s = 0; s < start->strokeCount; ++s) {
            const std::optional<CbdStroke> stroke = DecodeCbdStroke(file, at);
            EXPECT_TRUE(stroke);
            if (!stroke) break;
            at += stroke->bytes;
            line.points.push_back(
                {line.points.back().lat + stroke->dLat, line.points.back().lon + stroke->dLon});
        }
        lines.push_back(line);
    }
    return lines;
}

constexpr int32_t kDegree = 3600;

// Fixture files of one resolution: a coast and a lake near Seattle, an
// Antarctic ice front and grounding line; a national and an internal border;
// a river and a canal. 10-degree bins; Seattle's is row 4, column 23.
void WriteFixtures(const TempDir& dir, char resolution, uint16_t coastShift = 0) {
    GshhgFixture shore;
    // Values are level, ice front flag and points, with longitude first. The coast goes half a bin
    // east, then half a bin north.
    shore.bins[4 * 36 + 23] = {{1, 0, {{0, 0}, {32768, 0}, {32768, 32768}}},
                               {2, 0, {{100, 100}, {200, 100}}}};
    // Row 17 is the southernmost. The ice front is a level 1 line with the flag set, the grounding
    // line a level 6 line without it.
    shore.bins[17 * 36 + 1] = {{1, 1, {{0, 65535}, {65535, 65535}}}, {6, 0, {{0, 0}, {9, 9}}}};
    // The coast of the outline's own resolution differs, so that it can be told apart.
    shore.bins[4 * 36 + 23][0].points[0].first = coastShift;
    GshhgFixture borders{GshhgFixtureLayer::Borders, 600, {}};
    borders.bins[4 * 36 + 23] = {{1, 0, {{0, 0}, {65535, 0}}}, {2, 0, {{0, 1000}, {9000, 1000}}}};
    GshhgFixture rivers{GshhgFixtureLayer::Rivers, 600, {}};
    rivers.bins[4 * 36 + 23] = {{2, 0, {{0, 0}, {1, 1}, {2, 2}}}, {8, 0, {{5, 5}, {6, 5}}}};
    // The letter in the names lets fixtures of two resolutions share one folder.
    const std::string r(1, resolution);
    // A failed ASSERT leaves this helper alone; the calling test runs on.
    ASSERT_TRUE(test::WriteGshhg(dir.File("binned_GSHHS_" + r + ".nc"), shore));
    ASSERT_TRUE(test::WriteGshhg(dir.File("binned_border_" + r + ".nc"), borders));
    ASSERT_TRUE(test::WriteGshhg(dir.File("binned_river_" + r + ".nc"), rivers));
}

TEST(GshhgImport, WritesEachFamilyWithItsRanksReadableByTheFancyMaps) {
    const TempDir gshhg, home;
    WriteFixtures(gshhg, 'c');
    RecordingNotifier notifier;
    GshhgImportCounts counts;
    ASSERT_TRUE(ImportGshhg(gshhg.path(), home.path(), {'c', 'c'}, notifier, &counts));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(notifier.statuses.back(), "Ready");
    // Four shorelines, two borders and two rivers make 8 lines; their points are 3 + 2 + 2 + 2, 2
    // + 2 and 3 + 2, together 18.
    EXPECT_EQ(counts.lines, 8u);
    EXPECT_EQ(counts.points, 18u);

    // Each file's name gives the family the fancy maps put it in.
    EXPECT_EQ(CbdFamilyBase("gshhg-bdy.cbd"), kInternationalBoundaryBase);
    EXPECT_EQ(CbdFamilyBase("gshhg-pby.cbd"), kNationalBoundaryBase);
    EXPECT_EQ(CbdFamilyBase("gshhg-cil.cbd"), kCoastBase);
    EXPECT_EQ(CbdFamilyBase("gshhg-riv.cbd"), kRiverBase);

    const std::vector<ReadLine> coasts = ReadCbd(home.File("gshhg-cil.cbd"));
    // One file holds the whole shoreline layer, in bin order: Seattle's two lines, then
    // Antarctica's two.
    ASSERT_EQ(coasts.size(), 4u);
    EXPECT_EQ(coasts[0].rank, 1);
    ASSERT_EQ(coasts[0].points.size(), 3u);
    EXPECT_EQ(coasts[0].points[0].lat, 40 * kDegree);
    EXPECT_EQ(coasts[0].points[0].lon, -130 * kDegree);
    // 32768 / 65535 of 36000 arcseconds is 18000.27, rounded to 18000, or five degrees.
    EXPECT_EQ(coasts[0].points[2].lat, 40 * kDegree + 18000);
    EXPECT_EQ(coasts[0].points[2].lon, -130 * kDegree + 18000);
    // The dictionary's box is the segment's.
    EXPECT_EQ(coasts[0].entry.maxLat, 40 * kDegree + 18000);
    EXPECT_EQ(coasts[0].entry.minLat, 40 * kDegree);
    EXPECT_EQ(coasts[0].entry.minLon, -130 * kDegree);
    EXPECT_EQ(coasts[0].entry.maxLon, -130 * kDegree + 18000);
    EXPECT_EQ(coasts[1].rank, 2);  // the lake
    EXPECT_EQ(coasts[2].rank, 1);  // Antarctica's ice front
    // Ranks are not always the source levels: the grounding line's level 6 becomes rank 13.
    EXPECT_EQ(coasts[3].rank, 13); // its grounding line
    EXPECT_EQ(coasts[2].points[0].lat, -80 * kDegree);

    // The two borders share a source file but are split by level: level 1 goes to one family,
    // level 2 to the other. Level 2 becomes rank 1 within its own family.
    const std::vector<ReadLine> international = ReadCbd(home.File("gshhg-bdy.cbd"));
    const std::vector<ReadLine> internal = ReadCbd(home.File("gshhg-pby.cbd"));
    ASSERT_EQ(international.size(), 1u);
    ASSERT_EQ(internal.size(), 1u);
    EXPECT_EQ(international[0].rank, 1);
    EXPECT_EQ(international[0].points.back().lon, -120 * kDegree); // a stroke of four words
    EXPECT_EQ(internal[0].rank, 1);
    const std::vector<ReadLine> rivers = ReadCbd(home.File("gshhg-riv.cbd"));
    ASSERT_EQ(rivers.size(), 2u);
    EXPECT_EQ(rivers[0].rank, 2);
    // The canal's level 8 becomes rank 10, while the river's level 2 above stays 2.
    EXPECT_EQ(rivers[1].rank, 10);
}

TEST(GshhgImport, TheOutlineMapHoldsTheCoastlinesOfItsOwnResolution) {
    const TempDir gshhg, home;
    WriteFixtures(gshhg, 'i');
    WriteFixtures(gshhg, 'l', 6553); // the outline's coast starts one degree further east
    RecordingNotifier notifier;
    ASSERT_TRUE(ImportGshhg(gshhg.path(), home.path(), {'i', 'l'}, notifier));
    // The document has to be built after the import, since it loads the outline map from the
    // folder as it is constructed.
    CKivDoc doc(home.path(), notifier);
    ASSERT_TRUE(doc.outlineMapsLoaded);
    // The coast (3 points), a (0, 0) pair, the ice front (2 points); no lake,
    // no grounding line.
    const std::vector<int32_t>& p = doc.outlinePoints;
    // Each point takes two values, latitude first: 3 + 1 + 2 = 6 pairs. The separator is pair 3,
    // at indexes 6 and 7, so the ice front starts at index 8.
    ASSERT_EQ(p.size(), 2u * 6);
    EXPECT_NEAR(OutlineLatitude(p[0]), 40, 1e-6);
    // The shift of 6553 is about a tenth of the 10-degree bin, which moves the start from 130 to
    // 129 west and shows that the 'l' file was used.
    EXPECT_NEAR(OutlineLongitude(p[1]), -129, 1e-3);
    EXPECT_EQ(p[6], 0);
    EXPECT_EQ(p[7], 0);
    EXPECT_NEAR(OutlineLatitude(p[8]), -80, 1e-6);
    EXPECT_NEAR(OutlineLongitude(p[9]), 10, 1e-6);
    // The line files still come from the finer resolution.
    EXPECT_EQ(ReadCbd(home.File("gshhg-cil.cbd"))[0].points[0].lon, -130 * kDegree);
}

TEST(GshhgImport, AFileThatCannotBeReadWritesNothing) {
    const TempDir gshhg, home;
    WriteFixtures(gshhg, 'c');
    // The shorelines and borders are still readable, so an import that wrote each family as soon
    // as it was read would leave files behind.
    std::filesystem::remove(gshhg.File("binned_river_c.nc"));
    RecordingNotifier notifier;
    EXPECT_FALSE(ImportGshhg(gshhg.path(), home.path(), {'c', 'c'}, notifier));
    // Asserted before indexing, and exactly one: the failure is reported once.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("binned_river_c.nc"), std::string::npos);
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Error);
    // Goes through the import's own list of outputs, so a file added to that list is checked here
    // as well.
    for (const std::string& name : GshhgOutputFiles())
        EXPECT_FALSE(FileExists(home.File(name))) << name;
}

} // namespace
} // namespace kiv
