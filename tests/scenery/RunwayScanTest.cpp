/*
 * Checks the search for runway definitions in a scenery file's object data, where they are known
 * only by their content. The tests lay out definitions with BglWriter, change fields or single
 * bytes, and count or compare the records that Read leaves in doc. They cover the decoding of a
 * runway, the limits that make it plausible, the step after a hit and the bounds of the searched
 * range. The last test sets the fast search against one that tries each position in turn.
 */
#include "scenery/RunwayScan.h"

#include "BglReadTest.h"
#include "ExpectRecords.h"
#include "scenery/BglFormat.h"
#include "scenery/BglReader.h"
#include "support/BglWriter.h"

#include <gtest/gtest.h>
#include <random>

namespace kiv {
namespace {

using namespace test;

// A valid definition from which the tests start; each changes only what it is about, so a
// rejection can have just that one cause.
const ObjectRunway kRunway{47.4638, -122.3081, 131.5, 163.5, 11900, 150, 16, 'L', 2};

class RunwayScanTest : public BglReadTest {
protected:
    // The bytes of one runway definition as the writer lays it out.
    static std::string RunwayBytes(const ObjectRunway& runway) {
        // Has the writer lay out a complete file and takes the definition from its recorded
        // offset, so a test can then change single bytes of it.
        BglWriter writer;
        writer.objectData = {runway};
        const BglImage image = writer.Build();
        return image.bytes.substr(image.layout.objectItems[0], bgl::kRunwayFieldsLength + 1);
    }
    // The forty filler bytes on either side keep the definition away from both edges of the object
    // data, so a test of its content does not depend on the bounds.
    static std::string FileWithObjectData(std::string objectData) {
        BglWriter writer;
        writer.objectData = {std::string(40, '\x07'), std::move(objectData),
                             std::string(40, '\x07')};
        return writer.Build().bytes;
    }
};

TEST_F(RunwayScanTest, ARunwayRoundTripsWithItsIdent) {
    struct Case {
        int number;
        char designator;
        const char* ident;
    };
    // The ident is the number without a leading zero, then the designator or a blank: 9 without a
    // designator gives "9 ".
    for (const auto& [number, designator, ident] :
         {Case{16, 'L', "16L"}, Case{34, 'R', "34R"}, Case{18, 'C', "18C"}, Case{9, 0, "9 "},
          Case{36, 0, "36 "}}) {
        ObjectRunway runway = kRunway;
        runway.number = number;
        runway.designator = designator;
        ASSERT_EQ(Read(FileWithObjectData(RunwayBytes(runway))), kBglRead);
        // In a runway's record the frequency field holds the surface, and the three extras hold
        // width, heading and length. The altitude of 131.5 loses its fraction.
        ExpectRecords(doc, {{NavaidType::Runway, 47.4638, -122.3081, 131, 2, ident, "Runway", 150,
                             163.5, 11900}});
    }
    ObjectRunway south = kRunway;
    south.lat = -33.946;
    south.lon = 151.177;
    // Rounding down would give -3 instead of the expected -2.
    south.altitude = -2.75; // truncated toward zero
    // 343.5 is stored as -16.5 and must come back in the range from 0 to 360.
    south.heading = 343.5;  // stored as a negative angle
    ASSERT_EQ(Read(FileWithObjectData(RunwayBytes(south))), kBglRead);
    ExpectRecords(
        doc, {{NavaidType::Runway, -33.946, 151.177, -2, 2, "16L", "Runway", 150, 343.5, 11900}});
}

TEST_F(RunwayScanTest, OnlyPlausibleRunwaysAreTaken) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(ObjectRunway&);
        bool taken;
    };
    // The pairs mark the limits: width above 20, length from 1 to 20000, surface 0 to 5, altitude
    // up to 10000, and latitude within 90 degrees either way. A number byte of 0 is no runway.
    const Case cases[] = {
        {"width 20", [](ObjectRunway& r) { r.width = 20; }, false},
        {"width 21", [](ObjectRunway& r) { r.width = 21; }, true},
        {"length 20000", [](ObjectRunway& r) { r.length = 20000; }, true},
        {"length 20001", [](ObjectRunway& r) { r.length = 20001; }, false},
        {"length 0", [](ObjectRunway& r) { r.length = 0; }, false},
        {"length -5", [](ObjectRunway& r) { r.length = -5; }, false},
        {"surface 0", [](ObjectRunway& r) { r.surface = 0; }, true},
        {"surface 5", [](ObjectRunway& r) { r.surface = 5; }, true},
        {"surface 6", [](ObjectRunway& r) { r.surface = 6; }, false},
        {"surface -1", [](ObjectRunway& r) { r.surface = -1; }, false},
        {"altitude 10000", [](ObjectRunway& r) { r.altitude = 10000; }, true},
        {"altitude 10000.5", [](ObjectRunway& r) { r.altitude = 10000.5; }, false},
        {"altitude -400", [](ObjectRunway& r) { r.altitude = -400; }, true},
        {"number 0", [](ObjectRunway& r) { r.number = 0, r.designator = 0; }, false},
        {"latitude 90", [](ObjectRunway& r) { r.lat = 89.99999; }, true},
        {"latitude 91", [](ObjectRunway& r) { r.lat = 91; }, false},
        {"latitude -91", [](ObjectRunway& r) { r.lat = -91; }, false},
    };
    for (const Case& c : cases) {
        ObjectRunway runway = kRunway;
        c.change(runway);
        ASSERT_EQ(Read(FileWithObjectData(RunwayBytes(runway))), kBglRead);
        EXPECT_EQ(doc.records.size(), c.taken ? 1u : 0u) << c.what;
    }
    // Certain bytes of a definition must be zero. Each is set to 1 in turn, and that alone has to
    // make the scan pass over the runway.
    for (const size_t zero : bgl::kRunwayZeroBytes) {
        std::string bytes = RunwayBytes(kRunway);
        bytes[zero] = 1;
        ASSERT_EQ(Read(FileWithObjectData(bytes)), kBglRead);
        EXPECT_TRUE(doc.records.empty()) << "byte " << zero << " must be zero";
    }
    std::string bytes = RunwayBytes(kRunway);
    // Byte 27 normally has the number in its low six bits and the designator above them: 0x41 is 1
    // with L. In 0x40 the low bits are 0, and the whole byte is taken as the number, 64.
    bytes[27] = 0x40;
    ASSERT_EQ(Read(FileWithObjectData(bytes)), kBglRead);
    ASSERT_EQ(doc.records.size(), 1u);
    EXPECT_STREQ(doc.records[0].ident, "64 ") << "0x40 is runway 64, no designator";
    bytes[27] = 0x41;
    ASSERT_EQ(Read(FileWithObjectData(bytes)), kBglRead);
    EXPECT_STREQ(doc.records[0].ident, "1L");
}

// A second runway starting at byte 28 of the first: after a runway the scan
// goes on 30 bytes further, so it sees the second only when the first is rejected.
TEST_F(RunwayScanTest, TheScanSkipsThirtyBytesAfterARunwayAndOneAfterAnythingElse) {
    ObjectRunway second = kRunway;
    second.lat = 5000000 * bgl::kRunwayLatitudeDegrees; // no fraction: its bytes 2 and 3 are zero
    second.number = 27;
    ObjectRunway first = kRunway;
    first.surface = 0; // byte 30 of the first is byte 2 of the second
    // Only the first 28 bytes are kept; the rest of the first definition is read from the second
    // one's bytes.
    std::string firstBytes = RunwayBytes(first).substr(0, 28);
    ASSERT_EQ(Read(FileWithObjectData(firstBytes + RunwayBytes(second))), kBglRead);
    ASSERT_EQ(doc.records.size(), 1u);
    // The first is taken, and 30 bytes on the scan is already at byte 2 of the second, whose start
    // it has passed.
    EXPECT_STREQ(doc.records[0].ident, "16L");

    // A width of 20 is refused, so the scan advances by single bytes and comes to the second at
    // byte 28. Its designator is still that of kRunway, hence 27L.
    first.width = 20;
    firstBytes = RunwayBytes(first).substr(0, 28);
    ASSERT_EQ(Read(FileWithObjectData(firstBytes + RunwayBytes(second))), kBglRead);
    ASSERT_EQ(doc.records.size(), 1u);
    EXPECT_STREQ(doc.records[0].ident, "27L");

    // A stray 0x44 that leads to no runway must cost only one byte, or the definition right behind
    // it would be lost.
    ASSERT_EQ(Read(FileWithObjectData("\x44" + RunwayBytes(kRunway) + RunwayBytes(second))),
              kBglRead);
    EXPECT_EQ(doc.records.size(), 2u) << "a 0x44 just before a runway does not hide it";
}

TEST_F(RunwayScanTest, TheScanStaysInTheObjectData) {
    BglWriter writer;
    writer.objectData = {std::string(10, '\x07'), kRunway, std::string(10, '\x07'), kRunway};
    const BglImage image = writer.Build();
    // Items 0 and 2 are filler, so item 3 is the second runway.
    const auto second = static_cast<uint32_t>(image.layout.objectItems[3]);
    struct Case {
        const char* what;
        size_t header;
        uint32_t value;
        size_t runways;
    };
    // Each case overwrites one header field of the same image. With the bound exactly at the
    // second runway its start is outside the range. One byte later the start is inside, and the
    // definition is read in full although nearly all of it lies past the bound.
    const Case cases[] = {
        {"up to the end of the file", bgl::kHeaderBoundingStarts[0], 0, 2},
        {"a later section start bounds it", bgl::kHeaderBoundingStarts[0], second, 1},
        {"a definition may run past the bound", bgl::kHeaderMagVar, second + 1, 2},
        {"a start equal to the file size is ignored", bgl::kHeaderAtis,
         static_cast<uint32_t>(image.bytes.size()), 2},
        {"no object data, no scan", bgl::kHeaderObjectData, 0, 0},
    };
    for (const Case& c : cases) {
        std::string bytes = image.bytes;
        Poke32(bytes, c.header, c.value);
        ASSERT_EQ(Read(bytes), kBglRead);
        EXPECT_EQ(doc.records.size(), c.runways) << c.what;
    }
}

// Object data full of near-runways: the scan that jumps between candidate
// bytes finds exactly what testing every position by the rule finds.
TEST_F(RunwayScanTest, JumpingToCandidatesFindsWhatEveryPositionWouldGive) {
    std::mt19937 random(20240611);
    std::string data;
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 25000);
    std::uniform_int_distribution<int> width(15, 300);
    std::uniform_int_distribution<int> number(0, 255);
    while (data.size() < 200000) {
        const int what = pick(random);
        if (what < 3) {
            ObjectRunway runway = kRunway;
            // The ranges go past the limits on purpose: lengths up to 25000, widths from 15 and
            // surfaces from -2 to 7 give both runways and near misses.
            runway.length = length(random);
            runway.width = width(random);
            runway.surface = pick(random) - 2;
            std::string bytes = RunwayBytes(runway);
            bytes[27] = static_cast<char>(number(random));
            bytes[28] =
                static_cast<char>(pick(random) < 5 ? 0x44 : 0); // a candidate inside the definition
            // Keeps 26 to 35 bytes, so many definitions lack their end and run into whatever is
            // added next.
            data += bytes.substr(0, static_cast<size_t>(26 + pick(random)));
        } else if (what < 6) {
            // The explicit length keeps the NUL in the literal. The zeros that follow imitate the
            // bytes a definition needs to be zero.
            data +=
                std::string("\x44\x00", 2) + std::string(static_cast<size_t>(pick(random)), '\0');
        } else {
            data.push_back(static_cast<char>(byte(random)));
        }
    }
    const std::string file = FileWithObjectData(data);
    ASSERT_EQ(Read(file), kBglRead);
    // A copy, since doc is cleared and filled again by the slow search.
    const std::vector<NavaidRecord> jumped = doc.records;
    // Without enough runways in the random data, the comparison below would say little.
    ASSERT_GT(jumped.size(), 100u);

    doc.ClearDatabase();
    bgl::BglReadState state(doc, ByteReader(std::as_bytes(std::span(file))), "scenery.bgl");
    // Goes over the whole file, not just the object data, so it would also turn up a runway that
    // the fast search had wrongly left out near the edges.
    for (size_t at = 0; at < file.size();) {
        const size_t before = doc.records.size();
        // A range of one byte tests one start only, which works because a definition may run past
        // the end of the range.
        bgl::ScanObjectDataForRunways(state, at, at + 1); // this one position alone
        // A new record means a hit, and the step must then be the same as the fast search takes.
        // Otherwise overlapping definitions would be counted here and not there.
        at += doc.records.size() > before ? bgl::kRunwayStep : 1;
    }
    // Stops here if the counts differ, because the loop indexes both lists. The records are then
    // compared byte for byte, source file index included.
    ASSERT_EQ(doc.records.size(), jumped.size());
    for (size_t i = 0; i < jumped.size(); ++i)
        EXPECT_EQ(std::memcmp(&doc.records[i], &jumped[i], sizeof(NavaidRecord)), 0)
            << "runway " << i;
}

} // namespace
} // namespace kiv
