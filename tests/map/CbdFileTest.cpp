/*
 * Checks the decoding of CBD map files, from single strokes up to the header, dictionary entries
 * and segment starts. Strokes are relative moves in arcseconds and take either one 16-bit word or
 * four. Bit 14 of the first word tells the forms apart, so a reader learns a stroke's length only
 * by decoding it. Some inputs are words written out by hand and others come from the test writer,
 * whose layout record says where each piece was put. Each reader returns an empty optional when
 * its piece does not fit in the bytes.
 */
#include "map/CbdFile.h"

#include "support/CbdWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kiv {
namespace {

using test::CbdFourWordStroke;
using test::CbdOneWordStroke;
using test::CbdSegmentSpec;
using test::CbdStrokeSpec;

// The words as the file holds them, little-endian.
std::string Words(const std::vector<uint16_t>& words) {
    std::string bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<char>(w & 0xFF));
        bytes.push_back(static_cast<char>(w >> 8));
    }
    return bytes;
}

// The span points into the string. A temporary passed here lasts until the end of the full
// expression, which covers the decoding call made in it.
ByteReader Reader(const std::string& bytes) {
    return ByteReader(std::as_bytes(std::span(bytes)));
}

TEST(CbdFile, OneWordStrokesCarryA7BitLongitudeAndASignedByteLatitude) {
    struct Case {
        uint16_t word;
        int dLon, dLat;
    };
    // Bit 14 marks the short form. The longitude is bit 15, worth -64, plus the six bits 8 to 13;
    // the latitude is the low byte as a signed number. For 0xC500 the high byte is 1100 0101, so
    // -64 + 5 gives -59.
    for (const Case& c : {
             Case{0xC500, -59, 0},  // 59 arcseconds west
             Case{0x4500, 5, 0},    // 5 east
             Case{0x7F7F, 63, 127}, // the largest moves
             Case{0xC080, -64, -128},
             Case{0x40FF, 0, -1},
             Case{0xFF01, -1, 1},
         }) {
        const std::string bytes = Words({c.word, 0xFFFF}); // a following word is not part of it
        const std::optional<CbdStroke> stroke = DecodeCbdStroke(Reader(bytes), 0);
        ASSERT_TRUE(stroke) << std::hex << c.word;
        EXPECT_EQ(stroke->dLon, c.dLon) << std::hex << c.word;
        EXPECT_EQ(stroke->dLat, c.dLat) << std::hex << c.word;
        EXPECT_EQ(stroke->bytes, 2u);
    }
}

TEST(CbdFile, FourWordStrokesAre31BitNumbersWithTheSignCopiedIntoBit14) {
    struct Case {
        std::vector<uint16_t> words;
        int32_t dLon, dLat;
    };
    // Each number is a high word followed by a low word, longitude first. Bit 14 of the high word
    // does not belong to the value and is overwritten with bit 15. So 0xBFFF 0xFFFF becomes
    // 0xFFFFFFFF, which is -1, and 0x8000 0x0000 becomes 0xC0000000, the lowest value,
    // -0x40000000.
    for (const Case& c : {
             Case{{0x0000, 0x0001, 0x0000, 0x0002}, 1, 2},
             Case{{0x0001, 0x0000, 0x0000, 0x0040}, 65536, 64},
             Case{{0xBFFF, 0xFFFF, 0xBFFF, 0xFF38}, -1, -200},
             Case{{0x3FFF, 0xFFFF, 0x8000, 0x0000}, 0x3FFFFFFF, -0x40000000},
             // Bit 14 of the latitude's high word says nothing: it takes bit 15's value.
             Case{{0x0000, 0x0000, 0x4000, 0x0005}, 0, 5},
             Case{{0x0000, 0x0000, 0xFFFF, 0xFFFB}, 0, -5},
         }) {
        const std::optional<CbdStroke> stroke = DecodeCbdStroke(Reader(Words(c.words)), 0);
        ASSERT_TRUE(stroke);
        EXPECT_EQ(stroke->dLon, c.dLon) << std::hex << c.words[0] << " " << c.words[1];
        EXPECT_EQ(stroke->dLat, c.dLat) << std::hex << c.words[2] << " " << c.words[3];
        EXPECT_EQ(stroke->bytes, 8u);
    }
}

TEST(CbdFile, StrokesCutShortAreNotRead) {
    EXPECT_FALSE(DecodeCbdStroke(Reader(""), 0));
    EXPECT_FALSE(DecodeCbdStroke(Reader(std::string(1, '\x05')), 0));
    // The clear bit 14 of the first word promises four words, and only three are there.
    EXPECT_FALSE(DecodeCbdStroke(Reader(Words({0x0000, 0x0001, 0x0000})), 0));
    // The stroke is whole, but offset 2 is just past its end; the next line reads the same bytes
    // from the start.
    EXPECT_FALSE(DecodeCbdStroke(Reader(Words({0x4500})), 2));
    EXPECT_TRUE(DecodeCbdStroke(Reader(Words({0x4500})), 0));
}

TEST(CbdFile, WrittenStrokesDecodeToTheirMoves) {
    // The pairs are longitude and latitude. -64, 127 and 63, -128 are corners of the short form,
    // 64 and 128 are one step outside it, and the last two reach the limits of 31 bits.
    const std::vector<std::pair<int32_t, int32_t>> moves{{0, 0},
                                                         {-64, 127},
                                                         {63, -128},
                                                         {64, 0},
                                                         {0, 128},
                                                         {-65, -129},
                                                         {1 << 29, -(1 << 30)},
                                                         {(1 << 30) - 1, 12345}};
    for (auto [dLon, dLat] : moves) {
        // Small moves are tried in both forms, since the long form can hold them too; moves that
        // do not fit are skipped for the short one.
        for (bool fourWords : {false, true}) {
            const bool fits = dLon >= -64 && dLon <= 63 && dLat >= -128 && dLat <= 127;
            if (!fourWords && !fits) continue;
            const std::string bytes = fourWords ? Words(CbdFourWordStroke(dLon, dLat))
                                                : Words({CbdOneWordStroke(dLon, dLat)});
            const std::optional<CbdStroke> stroke = DecodeCbdStroke(Reader(bytes), 0);
            ASSERT_TRUE(stroke);
            EXPECT_EQ(stroke->dLon, dLon);
            EXPECT_EQ(stroke->dLat, dLat);
            EXPECT_EQ(stroke->bytes, fourWords ? 8u : 2u);
        }
    }
}

TEST(CbdFile, TheFamilyIsTheThreeLettersBeforeTheExtension) {
    struct Case {
        const char* name;
        std::optional<int> base;
    };
    // The extension and the letters match in either case, and what stands before the letters is
    // ignored. The four known families have bases 16 apart. A name with fewer than three letters
    // before the extension, or with something after it, has no family.
    for (const Case& c : {
             Case{"wdb2_bdy.cbd", 0},
             Case{"europePBY.cbd", 16},
             Case{"COAST_CIL.CBD", 32},
             Case{"riv.Cbd", 48},
             Case{"world.cbd", std::nullopt},
             Case{"bdy", std::nullopt},
             Case{".cbd", std::nullopt},
             Case{"dy.cbd", std::nullopt},
             Case{"bdy.map", std::nullopt},
             Case{"bdy.cbd.bak", std::nullopt},
         })
        EXPECT_EQ(CbdFamilyBase(c.name), c.base) << c.name;
}

TEST(CbdFile, HeaderDictionaryAndSegmentStartReadAsWritten) {
    // No box is given, so the writer has to work it out from the line. The second segment has no
    // strokes and brings its own box, which the line could not produce.
    CbdSegmentSpec first{-360, 7200, {{10, 20}, {100, -3, true}}, 3, std::nullopt};
    CbdSegmentSpec second{1, 2, {}, -2, test::CbdBoxSpec{40, -40, 50, -50}};
    test::CbdLayout layout;
    const std::string bytes = test::WriteCbd({first, second}, &layout);
    const ByteReader file = Reader(bytes);

    EXPECT_EQ(ReadCbdMagic(file), kCbdMagic);
    const std::optional<CbdHeader> header = ReadCbdHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->dictionaryOffset, layout.dictionaryOffset);
    EXPECT_EQ(header->segmentCount, 2);
    // The layout noted by the writer is an independent check on the offset computed from the
    // header.
    EXPECT_EQ(CbdEntryOffset(*header, 1), layout.entryOffsets[1]);

    const std::optional<CbdEntry> a = ReadCbdEntry(file, CbdEntryOffset(*header, 0));
    ASSERT_TRUE(a);
    // The line runs from latitude 7200 up to 7220 and back to 7217, so the maximum comes from a
    // point in the middle. Longitude goes from -360 through -350 to -250.
    EXPECT_EQ(a->maxLat, 7220);
    EXPECT_EQ(a->minLat, 7200);
    EXPECT_EQ(a->maxLon, -250);
    EXPECT_EQ(a->minLon, -360);
    EXPECT_EQ(a->segmentOffset, layout.segmentOffsets[0]);
    EXPECT_EQ(a->rank, 3);
    const std::optional<CbdEntry> b = ReadCbdEntry(file, CbdEntryOffset(*header, 1));
    ASSERT_TRUE(b);
    // Ranks are signed.
    EXPECT_EQ(b->rank, -2);
    EXPECT_EQ(b->maxLon, 50);

    const std::optional<CbdSegmentStart> start = ReadCbdSegmentStart(file, a->segmentOffset);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->lon, -360);
    EXPECT_EQ(start->lat, 7200);
    EXPECT_EQ(start->strokeCount, 2);
}

TEST(CbdFile, PiecesBeyondTheEndAreNotRead) {
    test::CbdLayout layout;
    const std::string bytes = test::WriteCbd({test::CbdStraightSegment(0, 0, 3)}, &layout);
    // One byte short of what the header needs; the magic alone needs four.
    EXPECT_FALSE(ReadCbdHeader(Reader(bytes.substr(0, 11))));
    EXPECT_TRUE(ReadCbdMagic(Reader(bytes.substr(0, 4))));
    EXPECT_FALSE(ReadCbdMagic(Reader(bytes.substr(0, 3))));
    // The dictionary closes the file, so dropping its last byte cuts the only entry.
    EXPECT_FALSE(ReadCbdEntry(Reader(bytes.substr(0, bytes.size() - 1)), layout.entryOffsets[0]));
    // Adding the entry's size to this offset would wrap around to a small number, so a plain
    // comparison of the end with the file size would let it through.
    EXPECT_FALSE(ReadCbdEntry(Reader(bytes), SIZE_MAX - 4));
    // Leaves 15 bytes, too few for a segment start.
    EXPECT_FALSE(ReadCbdSegmentStart(Reader(bytes), bytes.size() - 15));
}

} // namespace
} // namespace kiv
