/*
 * Writes lines of map points as CBD bytes and reads them back through the decoder that the maps
 * use. CbdSegmentsOfLine() turns absolute points into a start and relative strokes, split where a
 * segment is full, and WriteCbd() lays the segments out as a file. ReadBack() reverses this by
 * adding the strokes up again, so one wrong move would shift each later point of its segment.
 */
#include "map/CbdWriter.h"

#include "map/CbdFile.h"

#include <gtest/gtest.h>
#include <span>

namespace kiv {
namespace {

// The line of each segment, through the fancy maps' reader.
std::vector<std::vector<ArcsecondPoint>> ReadBack(const std::string& bytes,
                                                  std::vector<CbdEntry>* entries = nullptr) {
    const ByteReader file(std::as_bytes(std::span(bytes)));
    EXPECT_EQ(ReadCbdMagic(file), kCbdMagic);
    const std::optional<CbdHeader> header = ReadCbdHeader(file);
    EXPECT_TRUE(header);
    std::vector<std::vector<ArcsecondPoint>> lines;
    for (size_t i = 0; header && i < static_cast<size_t>(header->segmentCount); ++i) {
        const std::optional<CbdEntry> entry = ReadCbdEntry(file, CbdEntryOffset(*header, i));
        if (!entry) {
            ADD_FAILURE() << "entry " << i;
            break;
        }
        if (entries) entries->push_back(*entry);
        const std::optional<CbdSegmentStart> start =
            ReadCbdSegmentStart(file, entry->segmentOffset);
        if (!start) {
            ADD_FAILURE() << "segment " << i;
            break;
        }
        // The start is a point of its own, so a segment of n strokes gives n + 1 points.
        std::vector<ArcsecondPoint> line{{start->lat, start->lon}};
        size_t at = entry->segmentOffset + kCbdSegmentHeaderBytes;
        for (int s = 0; s < start->strokeCount; ++s) {
            const std::optional<CbdStroke> stroke = DecodeCbdStroke(file, at);
            if (!stroke) {
                ADD_FAILURE() << "stroke " << s << " of segment " << i;
                break;
            }
            // Strokes are 2 or 8 bytes long, so the next position is known only once this one is
            // decoded.
            at += stroke->bytes;
            line.push_back({line.back().lat + stroke->dLat, line.back().lon + stroke->dLon});
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(CbdWriter, LinesReadBackPointForPointWhateverTheirMoves) {
    // Moves at the edges of the one-word form and beyond it, both signs, and
    // the whole width of the world.
    const std::vector<ArcsecondPoint> line{
        {0, 0},        {127, 63},         {-1, -1},           {-129, -65}, {0, 64},
        {324000, -64}, {-324000, 648000}, {-324000, -648000}, {45, 45},    {45, 45},
    };
    std::vector<CbdEntry> entries;
    const std::vector<CbdSegmentSpec> segments = CbdSegmentsOfLine(line, 7);
    ASSERT_EQ(segments.size(), 1u);
    const auto lines = ReadBack(WriteCbd(segments), &entries);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(lines[0][i].lat, line[i].lat) << i;
        EXPECT_EQ(lines[0][i].lon, line[i].lon) << i;
    }
    EXPECT_EQ(entries[0].rank, 7);
    // The box covers the extremes along the whole line, not just its two ends, which lie at 0 and
    // 45.
    EXPECT_EQ(entries[0].maxLat, 324000);
    EXPECT_EQ(entries[0].minLat, -324000);
    EXPECT_EQ(entries[0].maxLon, 648000);
    EXPECT_EQ(entries[0].minLon, -648000);
}

TEST(CbdWriter, LongLinesAreSplitIntoJoinedSegmentsTheStrokeCountCanHold) {
    std::vector<ArcsecondPoint> line;
    // n points need n - 1 strokes: 2 * kCbdMaxStrokes + 99 here, which fill two segments and leave
    // 99 for the third.
    const size_t points = 2 * kCbdMaxStrokes + 100;
    for (size_t i = 0; i < points; ++i)
        line.push_back({static_cast<int32_t>(i % 7), static_cast<int32_t>(i)});
    const std::vector<CbdSegmentSpec> segments = CbdSegmentsOfLine(line, 2);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].strokes.size(), kCbdMaxStrokes);
    EXPECT_EQ(segments[1].strokes.size(), kCbdMaxStrokes);
    EXPECT_EQ(segments[2].strokes.size(), 99u);
    const auto lines = ReadBack(WriteCbd(segments));
    ASSERT_EQ(lines.size(), 3u);
    // Each segment starts where the last one ended; together they are the line.
    std::vector<ArcsecondPoint> joined = lines[0];
    for (size_t s = 1; s < lines.size(); ++s) {
        EXPECT_EQ(lines[s].front().lon, joined.back().lon);
        // The first point of each later segment repeats the last one of the segment before, so it
        // is skipped. Otherwise the joined line would have two points too many.
        joined.insert(joined.end(), lines[s].begin() + 1, lines[s].end());
    }
    ASSERT_EQ(joined.size(), points);
    // Longitude equals the index, so a sample every 997 points is enough to show a lost or doubled
    // point before it.
    for (size_t i = 0; i < points; i += 997) EXPECT_EQ(joined[i].lon, line[i].lon) << i;
    EXPECT_EQ(joined.back().lat, line.back().lat);
}

TEST(CbdWriter, APointAloneIsNoSegment) {
    // A segment needs at least one move, so neither an empty line nor a single point yields one.
    EXPECT_TRUE(CbdSegmentsOfLine({}, 1).empty());
    EXPECT_TRUE(CbdSegmentsOfLine({{5, 5}}, 1).empty());
    // With no segments the file must still have its magic and a readable header with a count of
    // zero, which ReadBack() checks.
    const auto lines = ReadBack(WriteCbd({}));
    EXPECT_TRUE(lines.empty());
}

} // namespace
} // namespace kiv
