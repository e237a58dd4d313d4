#pragma once
// The header of a BGL file: where its sections start, which of them the file
// has, and how far the object data reaches. A section start that lies outside
// the file counts as absent (0).

#include "platform/ByteReader.h"

#include <cstddef>
#include <cstdint>

namespace kiv::bgl {

struct BglHeader {
    // Section starts, byte offsets from the start of the file; 0: absent.
    size_t vorIls = 0;
    size_t objectData = 0;
    size_t namedAirports = 0;
    size_t atis = 0;
    size_t ndb = 0;
    size_t markers = 0;
    size_t magVar = 0;
    // The VOR/ILS table has one entry per frequency index, lowest to highest.
    int lowestFrequencyIndex = 0;
    int highestFrequencyIndex = 0;
    bool dynamicObjects = false;
    bool dynamicScenery = false;
    bool afdTagged = false;
    // Absolute offset of the first AFD block, as read (it may lie anywhere).
    int64_t firstAfdBlock = 0;
    // The object data runs from objectData up to here: the nearest section
    // start after it, or the end of the file.
    size_t objectDataEnd = 0;
};

// A file too short for its header reads as one without those values.
BglHeader ReadBglHeader(const ByteReader& file);

} // namespace kiv::bgl
