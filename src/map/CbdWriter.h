#pragma once
// Writes fancy-map line files (*.cbd) from segments given as a first point and
// strokes, all in arcseconds. Layout: the 12-byte header and 4 unused bytes,
// the segments in order, then the dictionary. CbdLayout tells where every
// piece went, so that a caller (a test) can cut or damage exactly what it
// means to. A segment holds at most kCbdMaxStrokes strokes; longer lines are
// split by the caller (CbdSegmentsOfLine).

#include "map/CbdFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv {

inline constexpr size_t kCbdMaxStrokes = 32767; // the stroke count is a signed word

struct CbdStrokeSpec {
    int32_t dLon = 0;
    int32_t dLat = 0;
    // The four-word form even where one word would hold the move.
    bool fourWords = false;
};

struct CbdBoxSpec {
    int32_t maxLat, minLat, maxLon, minLon;
};

struct CbdSegmentSpec {
    int32_t lon = 0; // first point
    int32_t lat = 0;
    std::vector<CbdStrokeSpec> strokes{};
    int16_t rank = 1;
    // The dictionary's bounding box; by default the box of the segment's points.
    std::optional<CbdBoxSpec> box{};
};

struct CbdLayout {
    size_t dictionaryOffset = 0;
    std::vector<size_t> segmentOffsets; // each segment's 16-byte header
    std::vector<size_t> entryOffsets;   // each dictionary entry
};

// The file's bytes. `magic` other than the format's own is for tests of bad files.
std::string WriteCbd(const std::vector<CbdSegmentSpec>& segments, CbdLayout* layout = nullptr,
                     int32_t magic = kCbdMagic);

// The stroke words: the one-word form (dLon -64..63, dLat -128..127) and the
// four-word form (each change within ±2^30).
uint16_t CbdOneWordStroke(int dLon, int dLat);
std::vector<uint16_t> CbdFourWordStroke(int32_t dLon, int32_t dLat);

// A segment of `count` one-arcsecond steps east from (lat, lon).
CbdSegmentSpec CbdStraightSegment(int32_t lat, int32_t lon, int count, int16_t rank = 1);

struct ArcsecondPoint {
    int32_t lat = 0;
    int32_t lon = 0;
};

// A line of points as segments of `rank`, each of at most kCbdMaxStrokes
// strokes; the last point of one segment is the first of the next, so the
// line stays joined. None for fewer than two points.
std::vector<CbdSegmentSpec> CbdSegmentsOfLine(const std::vector<ArcsecondPoint>& points,
                                              int16_t rank);

} // namespace kiv
