/*
 * Checks how the classic sections of a file become records: which fields they give, where lists
 * and runs end, and which airports are left out as already known. BglWriter builds a sound image
 * together with a layout that says where each block and record lies. The tests read that image
 * through the whole reader, or first overwrite a mark, length or offset at a place taken from the
 * layout and compare what is still found. Most damage here costs the rest of one run or list, and
 * the records before it must stay.
 */
#include "scenery/ClassicSections.h"

#include "BglReadTest.h"
#include "ExpectRecords.h"
#include "scenery/BglFormat.h"
#include "scenery/BglReader.h"
#include "support/BglFixtures.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class ClassicSectionsTest : public BglReadTest {};

TEST_F(ClassicSectionsTest, EveryClassicRecordKindRoundTrips) {
    BglWriter writer = ClassicFixture();
    // The positions come out in whole seconds, which makes the names exact: 0.4525 degree is 27.15
    // minutes, so 27' 9", and 0.3125 degree is 18.75 minutes, so 18'45".
    writer.atisRuns = {
        {{47.4525, -122.3125, 127.85, 0x100F0F10u, 24}, {-33.9525, 151.1825, 126.25, 0, 20}}};
    // The last expected value of an NDB, VOR or ILS is its range in kilometres, stored in steps of
    // 2048 m: 25 steps give 51.2. For an ATIS record it is the number 0x100F0F10 given above.
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    EXPECT_TRUE(notifier.messages.empty());
    // Sections in the reader's order: NDB, ATIS, VOR/ILS by frequency index,
    // markers and airports, named airports, runways, dynamic marks.
    ExpectRecords(
        doc,
        {
            {NavaidType::Ndb, 47.5, -122.3, 100, 385.5, "SEA", "SEATTLE", 0, 0, 51.2},
            {NavaidType::Ndb, 48.125, -123.5, 30, 1750, "NOLLA", "NOLLA", 0, 0, 20.48},
            {NavaidType::Ndb, -33.9, 151.2, 5, 212, "SY", "SYDNEY", 0, 0, 81.92},
            {NavaidType::Atis, 47.4525, -122.3125, 0, 127.85, "ATIS ",
             "ATIS 47 27' 9\"N, 122 18'45\"W", 0, 0, 0x100F0F10},
            {NavaidType::Atis, -33.9525, 151.1825, 0, 126.25, "ATIS ",
             "ATIS 33 57' 9\"S, 151 10'57\"E", 0, 0, 0},
            {NavaidType::Ils, 47.46, -122.30, 120, 109.5, "ISEA", "SEATTLE-TACOMA ILS 16L", -16,
             163.5, 24.576},
            {NavaidType::Vor, 47.435, -122.31, 110, 114.15, "SEA", "SEATTLE", -16, 0, 102.4},
            {NavaidType::OuterMarker, 47.6, -122.32, 150, 0, "", "", 0, 0, 0},
            {NavaidType::MiddleMarker, 47.5, -122.31, 140, 0, "", "", 0, 0, 0},
            {NavaidType::InnerMarker, 47.47, -122.31, 135, 0, "", "", 0, 0, 0},
            {NavaidType::Airport, 47.449, -122.309, 132, 0, "", "SEATTLE TACOMA INTL", 0, 0, 0},
            {NavaidType::Airport, 47.53, -122.30, 6, 0, "", "Boeing Field", 0, 0, 0},
            {NavaidType::Airport, 47.49, -122.21, 9, 0, "", "Renton", 0, 0, 0},
            {NavaidType::Runway, 47.4638, -122.3081, 131, 2, "16L", "Runway", 150, 163.5, 11900},
            {NavaidType::Runway, 47.53, -122.30, 6, 3, "13R", "Runway", 200, 130, 10000},
            // "DYNOBJ" and "DYNSCN" keep the five characters the ident field holds
            {NavaidType::DynamicObject, 0, 0, 0, 0, "DYNOB", "", 0, 0, 0},
            {NavaidType::DynamicScenery, 0, 0, 0, 0, "DYNSC", "", 0, 0, 0},
        });
    for (const NavaidRecord& record : doc.records)
        EXPECT_EQ(record.fileIndex, doc.currentFileIndex);
}

// The writer is checked against the format's table here, so that a round
// trip cannot hide a fault that writer and reader share.
TEST_F(ClassicSectionsTest, AnNdbRecordAndItsBlockLieAsTheTableSays) {
    BglWriter writer;
    writer.ndbRuns = {{{47.5, -122.3, 100, 385.5, 25, "SEA", "SEATTLE"}}};
    const BglImage image = writer.Build();
    const std::string record =
        image.bytes.substr(image.layout.ndbRecords[0], bgl::kNdbRecordLength);
    // The frequency is kept as decimal digits, so 385.5 becomes 0x85, 3 and 5. The length of 42 is
    // passed because the text fields are padded with zero bytes, at the first of which a plain C
    // string would end.
    const std::string expected("\x04\x85\x03\x05"         // kind, tens/units, hundreds, tenths
                               "\xF7\x45\x28\xF7\x07\xA9" // latitude, longitude
                               "\x64\x00\x19"             // 100 m, 25 x 2048 m
                               "SEA\0\0SEATTLE\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                               42);
    EXPECT_EQ(record, expected);
    const size_t block = image.layout.ndb;
    // A block starts with the mark 21 and holds a four-byte offset at +5, counted from the start
    // of the block and not of the file. The next block would follow at +9.
    EXPECT_EQ(image.bytes[block], 21);
    // One byte is enough because a list of a single block leaves the record less than 256 bytes
    // away. With many more blocks the cast would cut the distance.
    const auto relative = static_cast<uint8_t>(image.layout.ndbRecords[0] - block);
    EXPECT_EQ(image.bytes.substr(block + 5, 4),
              std::string({static_cast<char>(relative), 0, 0, 0}));
    EXPECT_EQ(image.bytes[block + 9], 0) << "the list ends at a byte other than 21";
}

TEST_F(ClassicSectionsTest, VorIlsTableEntriesWithoutStationsAreSkipped) {
    BglWriter writer;
    // One station for each index, named after it, so a missing ident tells which table entry was
    // skipped.
    for (int index : {10, 11, 12, 13})
        writer.vorIls.push_back(
            {index, {{{.lat = 10, .lon = 20, .ident = "V" + std::to_string(index)}}}});
    const BglImage image = writer.Build();
    const std::vector<size_t>& table = image.layout.vorIlsTable;
    // A table entry is a byte that must be 1, then a four-byte offset, hence the + 1. The first
    // patch writes the value already there and so checks the sound file. 0xFFFFFFF0 is -16 when
    // read as signed. An entry that is passed over must not end the table: the ones after it still
    // give their stations.
    ExpectPatchedReads(
        image.bytes, {
                         {"all there", table[0], 1, 1, {"V10", "V11", "V12", "V13"}},
                         {"first byte 2", table[1], 2, 1, {"V10", "V12", "V13"}},
                         {"first byte 0", table[0], 0, 1, {"V11", "V12", "V13"}},
                         {"offset 0", table[2] + 1, 0, 4, {"V10", "V11", "V13"}},
                         {"negative offset", table[2] + 1, 0xFFFFFFF0u, 4, {"V10", "V11", "V13"}},
                         {"offset past the end", table[3] + 1, 0x100000, 4, {"V10", "V11", "V12"}},
                     });
    // Read once more, since the records now held are those of the last patch.
    ASSERT_EQ(Read(image.bytes), kBglRead);
    // The index gives the frequency in steps of 0.05 from 108: 10 gives 108.5 and 13 gives 108.65.
    EXPECT_NEAR(doc.records[0].frequency, 108.5, 1e-9);
    EXPECT_NEAR(doc.records[3].frequency, 108.65, 1e-9);
}

TEST_F(ClassicSectionsTest, BlockListsAndRecordRunsEndWhereTheirMarksEnd) {
    BglWriter writer;
    writer.ndbRuns = {
        {{.ident = "A1"}, {.ident = "A2"}, {.ident = "A3"}}, {{.ident = "B1"}}, {{.ident = "C1"}}};
    const BglImage image = writer.Build();
    const BglLayout& layout = image.layout;
    // The first byte of a record tells its kind and that of a block its mark, and they end
    // different things. A wrong kind in A2 loses A2 and A3 but not the other runs, while a wrong
    // mark on the second block loses B1 and C1 with it.
    ExpectPatchedReads(
        image.bytes,
        {
            {"a record of another kind ends its run only",
             layout.ndbRecords[1],
             5,
             1,
             {"A1", "B1", "C1"}},
            {"a block without its mark ends the list", layout.blocks[1], 22, 1, {"A1", "A2", "A3"}},
            {"the first block without its mark: nothing", layout.blocks[0], 0, 1, {}},
        });
}

TEST_F(ClassicSectionsTest, AtisAndMarkerRecordsStepByTheirOwnLength) {
    BglWriter writer;
    // The first record is longer than the other two, so a reader stepping by a fixed length would
    // miss the second.
    writer.atisRuns = {{{1, 1, 120, 0, 30}, {2, 2, 121, 0, 16}, {3, 3, 122, 0, 16}}};
    writer.markerRuns = {{{NavaidType::InnerMarker, 4, 4}, {NavaidType::MiddleMarker, 5, 5}}};
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    ASSERT_EQ(doc.records.size(), 5u) << "a 30-byte ATIS record is stepped over whole";
    EXPECT_NEAR(doc.records[1].frequency, 121, 1e-9);

    BglImage image = writer.Build();
    Poke16(image.bytes, image.layout.atisRecords[1] + 10, 0);    // would not advance
    Poke8(image.bytes, image.layout.markerRecords[0] + 1, 0xF6); // -10
    ASSERT_EQ(Read(image.bytes), kBglRead);
    // Two ATIS records and one marker. The damaged length belongs to a record that is itself still
    // added; what follows it in the run is lost, but the next section is read as usual.
    ASSERT_EQ(doc.records.size(), 3u);
    EXPECT_EQ(doc.records[1].type, NavaidType::Atis)
        << "the record itself is read, then its run ends";
    EXPECT_EQ(doc.records[2].type, NavaidType::InnerMarker);
}

TEST_F(ClassicSectionsTest, AnAirportAlreadyInTheDatabaseIsNotAddedAgain) {
    // The first is to be matched by its position although the names differ, the second by its
    // name, as it lies several kilometres from the file's airport.
    doc.AddRecord(NavaidType::Airport, 47.449, -122.309, 0, 0, "", "Other name", 0, 0, 0, "");
    doc.AddRecord(NavaidType::Airport, 10.05, 10.05, 0, 0, "", "boeing field ", 0, 0, 0, "");
    BglWriter writer;
    // The first is 0.0005 degree away both ways, well under 100 m, and is dropped. The second is
    // 0.151 degree north, about 17 km, and is added.
    writer.markerRuns = {{{NavaidType::Airport, 47.4495, -122.3095, 100, "Within a kilometre"},
                          {NavaidType::Airport, 47.6, -122.309, 100, "Far enough"}}};
    // Both are compared with "boeing field " at 10.05, 10.05. The first is 0.05 degree off both
    // ways and matches despite its capitals and the runway after the name; the second is 0.15
    // degree off in longitude and does not.
    writer.namedAirportRuns = {
        {{10.0, 10.0, 0, "Boeing Field - Runway 13R"}, {10.0, 10.2, 0, "Boeing Field"}}};
    ASSERT_EQ(ReadInto(writer.Build().bytes), kBglRead);
    ASSERT_EQ(doc.records.size(), 4u);
    EXPECT_STREQ(doc.records[2].name, "Far enough");
    EXPECT_NEAR(doc.records[3].lon, 10.2, 1e-6)
        << "the same name outside the 0.1 degree box is another airport";
}

TEST_F(ClassicSectionsTest, NamedAirportAltitudesTruncateAndKeepSixteenBits) {
    BglWriter writer;
    // The file holds altitudes in 1/256 m: -1.5 is stored as -384, which rounding down would turn
    // into -2. 40000 does not fit a signed 16-bit field and comes back as -25536.
    writer.namedAirportRuns = {
        {{1, 1, -1.5, "Below"}, {2, 2, 40000, "Wrapped"}, {3, 3, 2.99, "Up"}}};
    ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
    ASSERT_EQ(doc.records.size(), 3u);
    EXPECT_EQ(doc.records[0].altitude, -1) << "-384/256 truncates toward zero";
    EXPECT_EQ(doc.records[1].altitude, 40000 - 65536);
    EXPECT_EQ(doc.records[2].altitude, 2);
}

TEST_F(ClassicSectionsTest, NamedAirportBlocksStepByTheirLength) {
    BglWriter writer;
    writer.namedAirportRuns = {
        {{1, 1, 0, "A"}, {2, 2, 0, "B"}}, {{3, 3, 0, "C"}}, {{4, 4, 0, "D"}}};
    const BglImage image = writer.Build();
    const BglLayout& layout = image.layout;
    // The length is a signed word at +1 and a block takes 7 bytes, so 14 steps from the first
    // block over C to D, and 0xFFF9 is -7. A length that does not lead forward ends the list after
    // its own block has been read; without that rule the reader would visit the same blocks again.
    // A bad record length ends just its run, so B is lost and C and D stay. Names are compared
    // because these airports have no ident.
    ExpectPatchedReads(
        image.bytes,
        {
            {"all blocks", layout.namedAirportBlocks[0] + 1, 7, 2, {"A", "B", "C", "D"}},
            {"a block length that skips a block",
             layout.namedAirportBlocks[0] + 1,
             14,
             2,
             {"A", "B", "D"}},
            {"a block length of 0 ends the blocks",
             layout.namedAirportBlocks[1] + 1,
             0,
             2,
             {"A", "B", "C"}},
            {"a negative block length too",
             layout.namedAirportBlocks[0] + 1,
             0xFFF9,
             2,
             {"A", "B"}},
            {"a record length of 0 ends its run",
             layout.namedAirportRecords[0] + 1,
             0,
             2,
             {"A", "C", "D"}},
        },
        true);
}

} // namespace
} // namespace kiv
