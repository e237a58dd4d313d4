#pragma once
// The line files of the fancy maps (*.cbd): compressed segments of lines in
// integer arcseconds (latitude north positive, longitude east positive),
// little-endian. A 12-byte header (magic, dictionary offset, segment count)
// and a dictionary of 28-byte entries, each with the segment's bounding box,
// offset and rank. A segment is a 16-byte header with its first point and
// its number of strokes, then the strokes: moves from the previous point of
// one 16-bit word or of four.

#include "platform/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kiv {

inline constexpr int32_t kCbdMagic = 0x20770002; // 544669698
inline constexpr size_t kCbdHeaderBytes = 12;
inline constexpr size_t kCbdEntryBytes = 28;
inline constexpr size_t kCbdSegmentHeaderBytes = 16;

struct CbdHeader {
    uint32_t dictionaryOffset = 0;
    int32_t segmentCount = 0;
};

struct CbdEntry {
    int32_t maxLat = 0, minLat = 0, maxLon = 0, minLon = 0;
    uint32_t segmentOffset = 0;
    int16_t rank = 0;
};

struct CbdSegmentStart {
    int32_t lon = 0, lat = 0;
    int16_t strokeCount = 0; // none when negative
};

struct CbdStroke {
    int32_t dLon = 0, dLat = 0;
    size_t bytes = 0; // 2 or 8
};

// The category base of the family a file belongs to by its name: the three
// characters before ".cbd" (case ignored) are "bdy", "pby", "cil" or "riv".
// Nothing for any other name.
std::optional<int> CbdFamilyBase(std::string_view fileName);

// The magic (nothing when the file is shorter than it) and the header
// (nothing when the file is shorter than the header).
std::optional<int32_t> ReadCbdMagic(const ByteReader& file);
std::optional<CbdHeader> ReadCbdHeader(const ByteReader& file);
// Where entry `index` lies, and the entry (nothing when it is not there whole).
size_t CbdEntryOffset(const CbdHeader& header, size_t index);
std::optional<CbdEntry> ReadCbdEntry(const ByteReader& file, size_t at);
std::optional<CbdSegmentStart> ReadCbdSegmentStart(const ByteReader& file, size_t at);

// One stroke at `at`. With bit 14 of the first word set it is that word: the
// longitude change is its high byte as a 7-bit two's-complement number (bit
// 15 the sign, bits 8 to 13 the value), the latitude change its low byte as a
// signed byte. Otherwise four words: the longitude change from the first two
// (high, low), the latitude change from the last two, where each high word's
// bit 14 takes the value of its bit 15 first. Nothing when the words are not there.
std::optional<CbdStroke> DecodeCbdStroke(const ByteReader& file, size_t at);

} // namespace kiv
