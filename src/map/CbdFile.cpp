/*
 * Decodes a line file piece by piece through a bounds-checked reader, and finds a file's category
 * base from its name. The path runs from the header to a dictionary entry, from its segmentOffset
 * to the segment start, and then from stroke to stroke by each one's byte count. Nothing is kept
 * between calls, and comparing the magic with kCbdMagic is left to the caller.
 */
#include "map/CbdFile.h"

#include "map/FancyMapConstants.h"
#include "platform/TextCase.h"

#include <array>
#include <utility>

namespace kiv {

namespace {

constexpr uint16_t kOneWordMarker = 0x4000;
constexpr uint16_t kSignBit = 0x8000;

// A 31-bit quantity split over two words, made a 32-bit two's-complement one.
int32_t Combine(uint16_t high, uint16_t low) {
    uint32_t top = high;
    // Bit 14 is overwritten with the sign before the words are joined: high 0xBFFF with low 0xFFFF
    // becomes 0xFFFFFFFF, which is -1.
    top = (top & kSignBit) ? (top | kOneWordMarker) : (top & ~uint32_t{kOneWordMarker});
    return static_cast<int32_t>(top << 16 | low);
}

} // namespace

std::optional<int> CbdFamilyBase(std::string_view fileName) {
    constexpr std::string_view extension = kFancyMapExtension;
    constexpr size_t kFamilyLength = 3;
    // The length test keeps the subtraction below from wrapping. "riv.cbd" is just long enough,
    // and its family starts at 0.
    if (!EndsWithIgnoringCase(fileName, extension) ||
        fileName.size() < extension.size() + kFamilyLength)
        return std::nullopt;
    const std::string_view family =
        fileName.substr(fileName.size() - extension.size() - kFamilyLength, kFamilyLength);
    static constexpr std::array<std::pair<std::string_view, int>, 4> kFamilies{{
        {"bdy", kInternationalBoundaryBase},
        {"pby", kNationalBoundaryBase},
        {"cil", kCoastBase},
        {"riv", kRiverBase},
    }};
    for (const auto& [name, base] : kFamilies)
        if (EqualsIgnoringCase(family, name)) return base;
    return std::nullopt;
}

std::optional<int32_t> ReadCbdMagic(const ByteReader& file) {
    return file.i32(0);
}

std::optional<CbdHeader> ReadCbdHeader(const ByteReader& file) {
    if (!file.has(0, kCbdHeaderBytes)) return std::nullopt;
    return CbdHeader{*file.u32(4), *file.i32(8)};
}

size_t CbdEntryOffset(const CbdHeader& header, size_t index) {
    // The sum is made in size_t and not checked here; ReadCbdEntry turns down an offset outside
    // the file.
    return size_t{header.dictionaryOffset} + index * kCbdEntryBytes;
}

std::optional<CbdEntry> ReadCbdEntry(const ByteReader& file, size_t at) {
    const std::optional<ByteReader> entry = file.sub(at, kCbdEntryBytes);
    if (!entry) return std::nullopt;
    // Bytes 0 to 3 and 24 to 25 of the entry, its identifier and size, are skipped.
    return CbdEntry{*entry->i32(4),  *entry->i32(8),  *entry->i32(12),
                    *entry->i32(16), *entry->u32(20), *entry->i16(26)};
}

std::optional<CbdSegmentStart> ReadCbdSegmentStart(const ByteReader& file, size_t at) {
    const std::optional<ByteReader> start = file.sub(at, kCbdSegmentHeaderBytes);
    if (!start) return std::nullopt;
    return CbdSegmentStart{*start->i32(0), *start->i32(4), *start->i16(12)};
}

std::optional<CbdStroke> DecodeCbdStroke(const ByteReader& file, size_t at) {
    const std::optional<uint16_t> first = file.u16(at);
    if (!first) return std::nullopt;
    if (*first & kOneWordMarker) {
        const int high = *first >> 8;
        // Bit 7 of the high byte weighs -64, and the marker in bit 6 is masked away. The word
        // 0xFF02 gives 63 - 64 = -1 for the longitude and 2 for the latitude.
        const int dLon = (high & 0x3F) - ((high & 0x80) ? 64 : 0);
        const int dLat = static_cast<int8_t>(*first & 0xFF);
        return CbdStroke{dLon, dLat, 2};
    }
    const std::optional<ByteReader> words = file.sub(at, 8);
    if (!words) return std::nullopt;
    return CbdStroke{Combine(*words->u16(0), *words->u16(2)),
                     Combine(*words->u16(4), *words->u16(6)), 8};
}

} // namespace kiv
