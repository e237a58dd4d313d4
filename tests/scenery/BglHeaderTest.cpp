/*
 * Checks how the header's section starts are read and how the end of the object data is derived
 * from them. Each test fills a zeroed buffer, pokes values at the header's offsets and reads it
 * back. A start of 0 stands for an absent section, so words left untouched count as absent. The
 * buffer's size matters as much as the values, because starts are judged against it.
 */
#include "scenery/BglHeader.h"

#include "scenery/BglFormat.h"
#include "support/BglWriter.h"

#include <gtest/gtest.h>

namespace kiv::bgl {
namespace {

using test::Poke32;

// The span only refers to the caller's characters, so pass a string that outlives the use of the
// reader, not a temporary.
ByteReader Reader(const std::string& bytes) {
    return ByteReader(std::as_bytes(std::span(bytes)));
}

TEST(BglHeader, SectionStartsOutsideTheFileAreAbsent) {
    std::string file(1000, '\0');
    // With a size of 1000 a start counts only below 1000: 500 and 999 are kept, 1000 is not. The
    // last value below is negative as a signed number and is dropped like -100.
    Poke32(file, kHeaderNdb, 500);
    Poke32(file, kHeaderAtis, 1000);           // equal to the size
    Poke32(file, kHeaderVorIls, 5000);         // beyond the end
    Poke32(file, kHeaderMarkers, 0xFFFFFF9Cu); // -100
    Poke32(file, kHeaderNamedAirports, 999);
    Poke32(file, kHeaderMagVar, 0x80000000u);
    const BglHeader header = ReadBglHeader(Reader(file));
    EXPECT_EQ(header.ndb, 500u);
    EXPECT_EQ(header.atis, 0u);
    EXPECT_EQ(header.vorIls, 0u);
    EXPECT_EQ(header.markers, 0u);
    EXPECT_EQ(header.namedAirports, 999u);
    EXPECT_EQ(header.magVar, 0u);
}

TEST(BglHeader, ObjectDataEndsAtTheNearestLaterSectionStart) {
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, int32_t>> starts;
        size_t expectedEnd;
    };
    // The object data starts at 1000 in a file of 4000 bytes, and its end is the smallest start
    // above 1000, or 4000 if there is none. With 3000, 2500 and 3500 that is 2500; the order of
    // the header's fields plays no part.
    const Case cases[] = {
        {"no other section: the end of the file", {}, 4000},
        {"a section before the object data does not bound it", {{kHeaderNdb, 200}}, 4000},
        {"the nearest later start",
         {{kHeaderNdb, 3000}, {kHeaderAtis, 2500}, {kHeaderMagVar, 3500}},
         2500},
        {"starts used only as bounds",
         {{kHeaderBoundingStarts[0], 3000}, {kHeaderBoundingStarts[3], 2000}},
         2000},
        {"each bounding start counts",
         {{kHeaderBoundingStarts[1], 1500}, {kHeaderBoundingStarts[2], 1700}},
         1500},
        {"a start equal to the size bounds nothing", {{kHeaderMarkers, 4000}}, 4000},
        {"the same start as the object data does not bound it", {{kHeaderVorIls, 1000}}, 4000},
        {"the AFD offset is no section start", {{kHeaderFirstAfdBlock, 2000}}, 4000},
        {"the dynamic sections bound it too",
         {{kHeaderDynamicObjects, 3000}, {kHeaderDynamicScenery, 2800}},
         2800},
        {"a dynamic-section flag of 1 lies before it", {{kHeaderDynamicObjects, 1}}, 4000},
    };
    for (const Case& c : cases) {
        std::string file(4000, '\0');
        Poke32(file, kHeaderObjectData, 1000);
        // Starts not listed in a case stay 0, which lies before 1000 and so cannot bound the
        // object data.
        for (const auto& [offset, start] : c.starts)
            Poke32(file, offset, static_cast<uint32_t>(start));
        const BglHeader header = ReadBglHeader(Reader(file));
        EXPECT_EQ(header.objectData, 1000u) << c.what;
        EXPECT_EQ(header.objectDataEnd, c.expectedEnd) << c.what;
    }
}

TEST(BglHeader, ReadsIndexesFlagsAndTheAfdTag) {
    std::string file(200, '\0');
    // The frequency indexes are signed 16-bit values, so a negative lowest index has to survive
    // reading.
    test::Poke16(file, kHeaderLowestFrequencyIndex, 0xFFFE); // -2
    test::Poke16(file, kHeaderHighestFrequencyIndex, 199);
    // Any start inside the file sets the flag; 7 is below the size of 200, while the 200 in the
    // next field is equal to it.
    Poke32(file, kHeaderDynamicObjects, 7);
    Poke32(file, kHeaderDynamicScenery,
           200); // outside the file: absent, as a foreign header's word may be
    Poke32(file, kHeaderFirstAfdBlock, 0x7FFFFFF0); // read as it stands, even outside the file
    BglHeader header = ReadBglHeader(Reader(file));
    EXPECT_EQ(header.lowestFrequencyIndex, -2);
    EXPECT_EQ(header.highestFrequencyIndex, 199);
    EXPECT_TRUE(header.dynamicObjects);
    EXPECT_FALSE(header.dynamicScenery);
    EXPECT_FALSE(header.afdTagged);
    EXPECT_EQ(header.firstAfdBlock, 0) << "without the tag the offset is not read";

    // Only the tag changes between the two reads. The offset then comes through with no range
    // check, unlike the section starts, so whoever follows it has to check it against the file.
    Poke32(file, kHeaderAfdTag, kAfdTag);
    header = ReadBglHeader(Reader(file));
    EXPECT_TRUE(header.afdTagged);
    EXPECT_EQ(header.firstAfdBlock, 0x7FFFFFF0);
}

TEST(BglHeader, AShortFileHasNoSections) {
    std::string file(60, '\0');
    // The start 40 is below the size of 60 and its own word lies within those bytes, so it is read
    // even though the header is cut short.
    Poke32(file, kHeaderVorIls, 40);
    EXPECT_EQ(ReadBglHeader(Reader(file)).vorIls, 40u);
    EXPECT_EQ(ReadBglHeader(Reader(file)).objectData, 0u) << "its value lies partly past the end";
    // With no bytes at all the end falls back to the file size, which is 0.
    EXPECT_EQ(ReadBglHeader(ByteReader()).objectDataEnd, 0u);
}

} // namespace
} // namespace kiv::bgl
