/*
 * Builds a line file in memory and cuts long lines into segments that fit the format. WriteCbd
 * encodes the segments into a buffer of their own first, because the header has to name the
 * dictionary's offset, which depends on their total size. It then joins header, segments and
 * dictionary. Strokes are differences between points: CbdSegmentsOfLine makes them from positions,
 * and BoxOf adds them up again to find the bounds.
 */
#include "map/CbdWriter.h"

#include "platform/ByteWriter.h"

#include <algorithm>

namespace kiv {

namespace {

// The low byte goes first, whatever the byte order of the machine.
void Word(ByteWriter& out, uint16_t value) {
    out.u8(static_cast<uint8_t>(value & 0xFF));
    out.u8(static_cast<uint8_t>(value >> 8));
}

bool FitsOneWord(const CbdStrokeSpec& s) {
    // These are the ranges of a 7-bit and an 8-bit signed number; a longitude change of 64 already
    // needs four words.
    return !s.fourWords && s.dLon >= -64 && s.dLon <= 63 && s.dLat >= -128 && s.dLat <= 127;
}

CbdBoxSpec BoxOf(const CbdSegmentSpec& segment) {
    // The sums are 64-bit so that adding strokes cannot overflow. The first point counts too, so a
    // segment without strokes gets a box of that single point.
    int64_t lat = segment.lat, lon = segment.lon;
    CbdBoxSpec box{segment.lat, segment.lat, segment.lon, segment.lon};
    for (const CbdStrokeSpec& stroke : segment.strokes) {
        lat += stroke.dLat;
        lon += stroke.dLon;
        box.maxLat = std::max(box.maxLat, static_cast<int32_t>(lat));
        box.minLat = std::min(box.minLat, static_cast<int32_t>(lat));
        box.maxLon = std::max(box.maxLon, static_cast<int32_t>(lon));
        box.minLon = std::min(box.minLon, static_cast<int32_t>(lon));
    }
    return box;
}

} // namespace

uint16_t CbdOneWordStroke(int dLon, int dLat) {
    // Bit 15 the sign and bits 8..13 the low six bits of the longitude change,
    // bit 14 the marker, the low byte the latitude change.
    const unsigned high = (static_cast<unsigned>(dLon) & 0x3F) | 0x40 | (dLon < 0 ? 0x80 : 0);
    // For dLon -1 and dLat 2 the high byte is 0x3F | 0x40 | 0x80 = 0xFF, and the word is 0xFF02.
    // Values outside the one-word ranges would lose bits, so WriteCbd asks FitsOneWord first.
    return static_cast<uint16_t>(high << 8 | (static_cast<unsigned>(dLat) & 0xFF));
}

std::vector<uint16_t> CbdFourWordStroke(int32_t dLon, int32_t dLat) {
    // Bit 14 of each high word is left clear: it marks one-word strokes, and
    // the reader copies bit 15 into it.
    const auto high = [](int32_t v) {
        // Losing bit 14 does no harm while it equals the sign bit, which holds from -2^30 to 2^30
        // - 1. For -1 the words are 0xBFFF and 0xFFFF.
        return static_cast<uint16_t>((static_cast<uint32_t>(v) >> 16) & 0xBFFF);
    };
    const auto low = [](int32_t v) { return static_cast<uint16_t>(static_cast<uint32_t>(v)); };
    return {high(dLon), low(dLon), high(dLat), low(dLat)};
}

std::string WriteCbd(const std::vector<CbdSegmentSpec>& segments, CbdLayout* layout,
                     int32_t magic) {
    ByteWriter segmentBytes;
    std::vector<size_t> offsets;
    std::vector<size_t> sizes;
    constexpr size_t kFirstSegment = 16;
    for (const CbdSegmentSpec& segment : segments) {
        // Offsets count from the start of the file, so the 12 header bytes and the 4 unused ones
        // are added to the buffer's size.
        offsets.push_back(kFirstSegment + segmentBytes.size());
        segmentBytes.i32(segment.lon);
        segmentBytes.i32(segment.lat);
        segmentBytes.i32(0); // not used
        // The reader takes this count as a signed word, so a segment must not exceed
        // kCbdMaxStrokes.
        Word(segmentBytes, static_cast<uint16_t>(segment.strokes.size()));
        Word(segmentBytes, 0); // not used
        for (const CbdStrokeSpec& stroke : segment.strokes) {
            if (FitsOneWord(stroke)) {
                Word(segmentBytes, CbdOneWordStroke(stroke.dLon, stroke.dLat));
            } else {
                for (uint16_t word : CbdFourWordStroke(stroke.dLon, stroke.dLat))
                    Word(segmentBytes, word);
            }
        }
        // A first segment with two one-word strokes starts at 16 and takes 16 + 4 = 20 bytes,
        // which puts the end at 36.
        sizes.push_back(kFirstSegment + segmentBytes.size() - offsets.back());
    }
    const size_t dictionary = kFirstSegment + segmentBytes.size();
    ByteWriter out;
    out.i32(magic);
    out.i32(static_cast<int32_t>(dictionary));
    out.i32(static_cast<int32_t>(segments.size()));
    out.i32(0); // not used
    out.raw(segmentBytes.bytes());
    std::vector<size_t> entries;
    for (size_t i = 0; i < segments.size(); ++i) {
        // The output already holds header and segments, so its size is the entry's offset in the
        // file; the first one equals the dictionary offset.
        entries.push_back(out.size());
        const CbdBoxSpec box = segments[i].box.value_or(BoxOf(segments[i]));
        out.i32(static_cast<int32_t>(i + 1)); // identifier, not used
        out.i32(box.maxLat);
        out.i32(box.minLat);
        out.i32(box.maxLon);
        out.i32(box.minLon);
        out.i32(static_cast<int32_t>(offsets[i]));
        // The size is not read back; it is the segment's bytes, as far as a word holds them.
        Word(out, static_cast<uint16_t>(std::min<size_t>(sizes[i], 0xFFFF)));
        Word(out, static_cast<uint16_t>(segments[i].rank));
    }
    if (layout) *layout = {dictionary, offsets, entries};
    return out.take();
}

CbdSegmentSpec CbdStraightSegment(int32_t lat, int32_t lon, int count, int16_t rank) {
    CbdSegmentSpec segment{lon, lat, {}, rank, std::nullopt};
    // The count must not be negative, since the cast would make it a huge size.
    segment.strokes.assign(static_cast<size_t>(count), CbdStrokeSpec{1, 0, false});
    return segment;
}

std::vector<CbdSegmentSpec> CbdSegmentsOfLine(const std::vector<ArcsecondPoint>& points,
                                              int16_t rank) {
    std::vector<CbdSegmentSpec> segments;
    // Each round starts on the point where the last one ended. With 40000 points the first segment
    // has 32767 strokes and the second runs from point 32767 to 39999 with 7232. Adding 1 to the
    // left side keeps an empty list from wrapping.
    for (size_t first = 0; first + 1 < points.size(); first += kCbdMaxStrokes) {
        const size_t last = std::min(first + kCbdMaxStrokes, points.size() - 1);
        CbdSegmentSpec segment{points[first].lon, points[first].lat, {}, rank, std::nullopt};
        segment.strokes.reserve(last - first);
        for (size_t i = first + 1; i <= last; ++i)
            segment.strokes.push_back(
                {points[i].lon - points[i - 1].lon, points[i].lat - points[i - 1].lat, false});
        segments.push_back(std::move(segment));
    }
    return segments;
}

} // namespace kiv
