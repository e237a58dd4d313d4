/*
 * Builds small BGL files in memory, reads them through the shared fixture and compares the records
 * that land in the document. The data is nested: blocks hold sub-records, which are directories of
 * airport, VOR or NDB entries. Several tests damage one level, or end it early, and check which
 * later records survive. Others cover the state carried from entry to entry, such as the last
 * runway for an ILS or the last VOR ident within a directory.
 */
#include "scenery/AfdBlock.h"

#include "BglReadTest.h"
#include "ExpectRecords.h"
#include "database/MagVarGrid.h"
#include "scenery/BglReader.h"
#include "support/BglFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class AfdBlockTest : public BglReadTest {
protected:
    // Gives an airport directory with a single airport. The ident is "X" each time, so tests tell
    // the results apart by the directory's name, which becomes the record's name; callers pass
    // different latitudes so that the airports lie apart.
    static AfdSubRecord Airport(const std::string& name, double lat) {
        return {0x50001, name, {AfdAirport{lat, 10, 0, "X"}}};
    }
};

TEST_F(AfdBlockTest, EveryAfdRecordKindRoundTrips) {
    ASSERT_EQ(Read(AfdFixture().Build().bytes, "afd.bgl"), kBglRead);
    EXPECT_TRUE(notifier.messages.empty());
    ExpectRecords(
        doc,
        {
            {NavaidType::Airport, 47.449, -122.309, 132, 0, "KSEA", "Seattle-Tacoma Intl", 0, 0, 0},
            {NavaidType::Runway, 47.4638, -122.3081, 131, 2, "16L", "Runway", 150, 163.5, 11900},
            // placed at the mirror image of its stored position through the last runway
            {NavaidType::Ils, 47.44, -122.30, 120, 111.7, "ISNQ", "ISNQ", -16, 163.5, 0},
            {NavaidType::Runway, 47.44, -122.30, 130, 3, "9R", "Runway", 150, 343.5, 11900},
            {NavaidType::OuterMarker, 47.6, -122.32, 150, 0, "", "", 0, 0, 0},
            {NavaidType::MiddleMarker, 47.5, -122.31, 140, 0, "", "", 0, 0, 0},
            {NavaidType::InnerMarker, 47.47, -122.31, 135, 0, "", "", 0, 0, 0},
            {NavaidType::Atis, 47.449, -122.309, 0, 118.0, "ATIS ", "Seattle-Tacoma Intl", 0, 0, 0},
            // a VOR/DME pair is one VOR; no grid and no VOR yet: variation 0
            {NavaidType::Vor, 47.435, -122.31, 110, 116.8, "SEA", "SEATTLE", 0, 0, 0},
            {NavaidType::Ndb, 47.55, -122.38, 30, 362.5, "NOL", "NOLLA", 0, 0, 0},
            // the NDB objects: one new, one the NDB directory gave already
            {NavaidType::Ndb, 47.75, -122.1, 40, 404, "EMB", "EMB", 0, 0, 0},
        });
    const std::string path = dir.File("afd.bgl");
    ASSERT_EQ(doc.sourceFiles.back(), path);
    // A record holds only an index into sourceFiles, so the path is looked up through it.
    for (const NavaidRecord& record : doc.records)
        EXPECT_EQ(doc.sourceFiles[static_cast<size_t>(record.fileIndex)], path)
            << "AFD records name their file";
    EXPECT_TRUE(doc.seenNdbs.empty()) << "kept only while the file is read";
}

TEST_F(AfdBlockTest, VorDirectoriesGiveOneVorPerIdent) {
    BglWriter writer;
    auto vor = [](int32_t kind, const char* ident, double lat) {
        return AfdNavaid{kind, 0, lat, 10, 0, 0, 113.9, ident};
    };
    // FIRST gives SEA at 1, skips SEA at 2 as a repeat, gets nothing from XX, skips SEA at 4 and
    // gives PAE at 5. SECOND starts with no previous ident, so PAE at 6 counts although FIRST
    // ended with PAE.
    writer.afd = {{1033,
                   {{0x50003,
                     "FIRST",
                     {vor(5, "SEA", 1), vor(9, "SEA", 2), vor(8, "XX", 3), vor(5, "SEA", 4),
                      vor(5, "PAE", 5)}},
                    {0x50003, "SECOND", {vor(5, "PAE", 6), vor(5, "SEA", 7)}}}}};
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    std::vector<double> lats;
    // Latitudes are stored as scaled integers, and a whole degree is not a whole number of units.
    // Rounding brings back the numbers used above.
    for (const NavaidRecord& record : doc.records) lats.push_back(std::round(record.lat));
    // kind 8 gives no VOR and leaves the previous ident as it was
    EXPECT_EQ(lats, (std::vector<double>{1, 5, 6, 7}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"FIRST", "FIRST", "SECOND", "SECOND"}));
}

TEST_F(AfdBlockTest, VorVariationComesFromTheGrid) {
    // Filling the whole grid with one value makes the result independent of the VOR's position.
    doc.magVarGrid.assign(kMagVarWords, 1000); // 5.49 degrees east everywhere
    doc.magVarLoaded = 1;
    BglWriter writer;
    writer.afd = {{1033, {{0x50003, "V", {AfdNavaid{5, 0, 47.4, -122.3, 0, 0, 116.8, "SEA"}}}}}};
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    ASSERT_EQ(doc.records.size(), 1u);
    // A full circle is 65536 units, so 1000 units are about 5.49 degrees. The sign turns because
    // the grid counts east as positive and the record counts west as positive.
    EXPECT_DOUBLE_EQ(doc.records[0].extra1, -1000 * 360.0 / 65536);
}

TEST_F(AfdBlockTest, BlocksEndAtAnotherLanguageAndAfterFour) {
    BglWriter writer;
    // The third block has the first one's language again but is still not read: the block in 1031
    // ends the walk instead of being stepped over.
    writer.afd = {{1033, {Airport("A", 1)}}, {1031, {Airport("B", 2)}}, {1033, {Airport("C", 3)}}};
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"})
        << "a block in another language ends the AFD block";

    writer.afd.clear();
    // Five blocks of one language, named A to E at latitudes 0 to 4. E must be missing, as reading
    // stops after the fourth.
    for (int i = 0; i < 5; ++i)
        writer.afd.push_back({1033, {Airport(std::string(1, char('A' + i)), i)}});
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(AfdBlockTest, DamagedStructuresEndTheirOwnLevelOnly) {
    BglWriter writer;
    // A and B share the first block and C is alone in the second, so the surviving names show
    // which level ended. Losing only B means the rest of a block was dropped, losing only C means
    // the walk over blocks stopped, and losing only A means a single directory was passed over.
    writer.afd = {{1033, {Airport("A", 1), Airport("B", 2)}}, {1033, {Airport("C", 3)}}};
    const BglImage image = writer.Build();
    // The lengths 0xFFFFFFF8 and 0xFFFFFFF0 are -8 and -16 as signed numbers. What such a block or
    // sub-record holds is still read, and only the step to its successor is refused: A and B stay
    // in the block case, A in the sub-record case.
    const BglLayout& layout = image.layout;
    // An airport directory's first data word lies 8 bytes before its first entry.
    ExpectPatchedReads(
        image.bytes,
        {
            {"intact", layout.afdBlocks[0] + 8, 1033, 4, {"A", "B", "C"}},
            {"a sub-record without its tag ends the block's sub-records",
             layout.afdSubRecords[1],
             0x30003,
             4,
             {"A", "C"}},
            {"a block without its tag ends the AFD block",
             layout.afdBlocks[1],
             0x30002,
             4,
             {"A", "B"}},
            {"a block length that does not advance ends it",
             layout.afdBlocks[0] + 4,
             0xFFFFFFF8u,
             4,
             {"A", "B"}},
            {"a sub-record length that does not advance",
             layout.afdSubRecords[0] + 4,
             0xFFFFFFF0u,
             4,
             {"A", "C"}},
            {"a data offset outside the file",
             layout.afdSubRecords[0] + 12,
             0x7FFFFFF0,
             4,
             {"B", "C"}},
            {"a negative data offset", layout.afdSubRecords[0] + 12, 0x80000000u, 4, {"B", "C"}},
            {"a directory whose first word is not 1", layout.afdEntries[1] - 8, 2, 4, {"A", "C"}},
            {"an entry of type 0 ends its directory", layout.afdEntries[0], 0, 4, {"B", "C"}},
        },
        true);
}

TEST_F(AfdBlockTest, AirportDirectoryEntriesStepByTheirLength) {
    BglWriter writer;
    // The two unknown entries have different payload sizes, 0 and 30, so the frequency and the
    // runway behind them are found only if each step uses the entry's own length.
    writer.afd = {
        {1033,
         {{0x50001,
           "Field",
           {AfdAirport{1, 1, 0, "AAAA"}, AfdOtherEntry{0x10005, 0}, AfdOtherEntry{0x77, 30},
            AfdFrequency{1, 121.5}, AfdNavaid{7, 11, 2, 2, 0, 0, 0, ""},
            AfdRunway{3, 3, 0, 0, 0, 5000, 100, 4, 9, 1}}}}}};
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    ASSERT_EQ(doc.records.size(), 3u)
        << "entries of other types are stepped over; marker sub-kind 11 gives nothing";
    EXPECT_EQ(doc.records[1].type, NavaidType::Atis);
    // Runway number 9 with designator 4 reads as "9H".
    EXPECT_STREQ(doc.records[2].ident, "9H");
}

TEST_F(AfdBlockTest, AnAirportAlreadyKnownStillGivesItsAtisPositionAndName) {
    // This record lies 0.0001 degrees from the airport in the file and has another name and no
    // ident, so the match rests on position.
    doc.AddRecord(NavaidType::Airport, 47.449, -122.309, 0, 0, "", "Elsewhere", 0, 0, 0, "");
    BglWriter writer;
    writer.afd = {{1033,
                   {{0x50001,
                     "Seattle",
                     {AfdAirport{47.4491, -122.3091, 10, "KSEA"}, AfdFrequency{1, 118}}}}}};
    ASSERT_EQ(ReadInto(writer.Build().bytes), kBglRead);
    // One record was there before and one is the ATIS; the airport itself is not added again.
    ASSERT_EQ(doc.records.size(), 2u);
    EXPECT_EQ(doc.records[1].type, NavaidType::Atis);
    EXPECT_STREQ(doc.records[1].name, "Seattle");
    // The tolerance is a tenth of the distance between the two airports, so the known record's
    // latitude, 47.449, would fail here.
    EXPECT_NEAR(doc.records[1].lat, 47.4491, 1e-5);
}

TEST_F(AfdBlockTest, AnIlsBeforeAnyRunwayIsMirroredThroughTheOrigin) {
    BglWriter writer;
    writer.afd = {{1033, {{0x50001, "F", {AfdNavaid{4, 0, 10, 20, 0, 90, 110.3, "IX"}}}}}};
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    ASSERT_EQ(doc.records.size(), 1u);
    // Mirroring gives twice the runway position minus the stored one. With no runway yet that
    // position is 0, 0, so latitude 10 becomes 2 * 0 - 10 = -10 and longitude 20 becomes -20. The
    // heading below stays 90.
    EXPECT_NEAR(doc.records[0].lat, -10, 1e-5);
    EXPECT_NEAR(doc.records[0].lon, -20, 1e-5);
    EXPECT_NEAR(doc.records[0].extra2, 90, 1e-6);
}

TEST_F(AfdBlockTest, AnNdbDirectoryGivesItsOneEntry) {
    BglWriter writer;
    writer.afd = {{1033,
                   {{0x50004, "N1", {AfdNavaid{3, 0, 1, 1, 0, 0, 250.5, "N1"}}},
                    {0x50004, "N2", {AfdNavaid{3, 0, 2, 2, 0, 0, 251, "N2"}}}}}};
    const BglImage image = writer.Build();
    const BglLayout& layout = image.layout;
    // In an NDB directory the first word lies 16 bytes before the entry, not 8 as in an airport
    // directory. A directory that is refused does not stop the next one from being read.
    ExpectPatchedReads(image.bytes,
                       {
                           {"both", layout.afdEntries[0] + 40, 3, 4, {"N1", "N2"}},
                           {"first word not 1", layout.afdEntries[0] - 16, 0, 4, {"N2"}},
                           {"entry of another type", layout.afdEntries[1], 0x10002, 4, {"N1"}},
                       },
                       true);
}

} // namespace
} // namespace kiv
