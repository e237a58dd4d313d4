/*
 * Reads the header field by field, falling back to 0 wherever the file is too short, so even a
 * truncated file yields a complete BglHeader. Section starts pass through SectionStart, which
 * folds missing, negative and past-the-end values into 0. The object data has no stored end, so
 * those same starts then serve as candidates for it.
 */
#include "scenery/BglHeader.h"

#include "scenery/BglFormat.h"

namespace kiv::bgl {

namespace {

size_t SectionStart(const ByteReader& file, size_t headerOffset) {
    const int32_t start = file.i32(headerOffset).value_or(0);
    // An offset equal to the size is refused too, as no byte lies there: in a file of 1000 bytes
    // 999 passes and 1000 becomes 0.
    if (start < 0 || static_cast<size_t>(start) >= file.size()) return 0;
    return static_cast<size_t>(start);
}

} // namespace

BglHeader ReadBglHeader(const ByteReader& file) {
    BglHeader header;
    header.vorIls = SectionStart(file, kHeaderVorIls);
    header.lowestFrequencyIndex = file.i16(kHeaderLowestFrequencyIndex).value_or(0);
    header.highestFrequencyIndex = file.i16(kHeaderHighestFrequencyIndex).value_or(0);
    header.objectData = SectionStart(file, kHeaderObjectData);
    // The dynamic sections are only looked at for being there, but they are
    // section starts like the others: outside the file they are absent.
    const size_t dynamicObjects = SectionStart(file, kHeaderDynamicObjects);
    const size_t dynamicScenery = SectionStart(file, kHeaderDynamicScenery);
    header.dynamicObjects = dynamicObjects != 0;
    header.namedAirports = SectionStart(file, kHeaderNamedAirports);
    header.atis = SectionStart(file, kHeaderAtis);
    header.ndb = SectionStart(file, kHeaderNdb);
    header.dynamicScenery = dynamicScenery != 0;
    header.markers = SectionStart(file, kHeaderMarkers);
    header.magVar = SectionStart(file, kHeaderMagVar);
    header.afdTagged = file.u32(kHeaderAfdTag).value_or(0) == kAfdTag;
    if (header.afdTagged) header.firstAfdBlock = file.i32(kHeaderFirstAfdBlock).value_or(0);

    header.objectDataEnd = file.size();
    const size_t others[] = {header.vorIls,
                             dynamicObjects,
                             header.namedAirports,
                             header.atis,
                             header.ndb,
                             dynamicScenery,
                             header.markers,
                             header.magVar,
                             SectionStart(file, kHeaderBoundingStarts[0]),
                             SectionStart(file, kHeaderBoundingStarts[1]),
                             SectionStart(file, kHeaderBoundingStarts[2]),
                             SectionStart(file, kHeaderBoundingStarts[3])};
    // With object data at 500 in a file of 1000 bytes, starts at 300, 900 and 700 give an end of
    // 700. Absent sections are 0 and fail the first test, so they need no check of their own.
    for (const size_t start : others)
        if (start > header.objectData && start < header.objectDataEnd) header.objectDataEnd = start;
    return header;
}

} // namespace kiv::bgl
