/*
 * Checks the search for NDB objects that lie at arbitrary byte positions of a tagged scenery file.
 * Each test has BglWriter build a file image, passes it through Read, and looks at the records
 * left in doc. Small hand-made files pin the tag, the duplicate rule, the step after a hit and the
 * last position tested. A large random file is then compared with a plain search, written out in
 * the test, that tries every position.
 */
#include "scenery/EmbeddedNdbScan.h"

#include "BglReadTest.h"
#include "ExpectRecords.h"
#include "scenery/BglFormat.h"
#include "scenery/BglReader.h"
#include "support/BglWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace kiv {
namespace {

using namespace test;

class EmbeddedNdbScanTest : public BglReadTest {
protected:
    // Hides the base class's Read to fix the file name, so that a test can look for
    // dir.File("ndb.bgl") among the source files.
    int Read(const std::string& bytes) { return BglReadTest::Read(bytes, "ndb.bgl"); }
    // Builds a whole file around the object and cuts the object out at the offset the writer
    // recorded, so the tests can place, shorten or overlap genuine object bytes as they like.
    static std::string ObjectBytes(const NdbObject& ndb) {
        BglWriter writer;
        writer.objectData = {ndb};
        const BglImage image = writer.Build();
        return image.bytes.substr(image.layout.objectItems[0], bgl::kEmbeddedNdbLength);
    }
    // A tagged file whose object data holds `bytes`.
    static std::string TaggedFile(const std::string& bytes) {
        BglWriter writer;
        // Sets the tag without giving the file a directory, so every NDB that is found comes from
        // the scan.
        writer.afdTag = true;
        writer.objectData = {bytes};
        return writer.Build().bytes;
    }
    // The NDBs only: random object data may also hold something the runway scan takes.
    std::vector<std::string> NdbIdents() const {
        std::vector<std::string> idents;
        for (const NavaidRecord& record : doc.records)
            if (record.type == NavaidType::Ndb) idents.emplace_back(record.ident);
        return idents;
    }
};

TEST_F(EmbeddedNdbScanTest, NdbObjectsAreFoundOnlyInTaggedFiles) {
    const NdbObject ndb{-33.9, 151.2, 12, 388.5, "SYD"};
    // The three bytes in front keep the object from starting where the object data starts; the
    // scan has to reach it byte by byte.
    ASSERT_EQ(Read(TaggedFile("xyz" + ObjectBytes(ndb) + "abc")), kBglRead);
    // The ident SYD is expected twice because an object found by the scan uses its ident as its
    // name too.
    ExpectRecords(doc, {{NavaidType::Ndb, -33.9, 151.2, 12, 388.5, "SYD", "SYD", 0, 0, 0}});
    EXPECT_EQ(doc.sourceFiles[static_cast<size_t>(doc.records[0].fileIndex)], dir.File("ndb.bgl"));

    BglWriter untagged;
    untagged.objectData = {ObjectBytes(ndb)};
    ASSERT_EQ(Read(untagged.Build().bytes), kBglRead);
    // Also shows that a read does not keep the records of the one before: the SYD of the tagged
    // file is gone.
    EXPECT_TRUE(doc.records.empty());
}

TEST_F(EmbeddedNdbScanTest, AnNdbTheAfdBlockGaveIsNotAddedTwice) {
    struct Case {
        const char* what;
        NdbObject object;
        bool added;
    };
    // The directory's NDB is at 47.55, -122.38 on 362.5. An offset of 0.09 degrees on both axes
    // still counts as the same beacon, while 0.11 on either axis alone does not, so the limit lies
    // between the two and applies to latitude and longitude separately. A different frequency
    // makes it another beacon even at the same place.
    const Case cases[] = {
        {"same frequency, nearby", {47.55 + 0.09, -122.38 - 0.09, 30, 362.5, "NOL"}, false},
        {"another frequency", {47.55, -122.38, 30, 362.0, "NOL"}, true},
        {"too far north", {47.55 + 0.11, -122.38, 30, 362.5, "NOL"}, true},
        {"too far west", {47.55, -122.38 - 0.11, 30, 362.5, "NOL"}, true},
    };
    for (const Case& c : cases) {
        BglWriter writer;
        writer.afd = {
            {1033, {{0x50004, "NOLLA", {AfdNavaid{3, 0, 47.55, -122.38, 30, 0, 362.5, "NOL"}}}}}};
        writer.objectData = {c.object};
        ASSERT_EQ(Read(writer.Build().bytes), kBglRead);
        // The directory's own data is an NDB object too, and never counts twice.
        EXPECT_EQ(doc.records.size(), c.added ? 2u : 1u) << c.what;
        // The directory's record comes first and keeps its long name; a record made from the
        // object would be called NOL.
        EXPECT_STREQ(doc.records[0].name, "NOLLA");
    }
}

// An object whose bytes 28 on hold a second object: a first object of kind 3
// hides the second (the scan goes on 80 bytes further), any other kind does not.
TEST_F(EmbeddedNdbScanTest, TheScanSkipsEightyBytesAfterAnObjectAndOneAfterAnythingElse) {
    // The 28 pattern bytes alone stand for the start of the first object. Everything behind them,
    // its kind included, is read from the second object's bytes.
    const std::string pattern(reinterpret_cast<const char*>(bgl::kEmbeddedNdbPattern.data()),
                              bgl::kEmbeddedNdbPattern.size());
    NdbObject second{1, 1, 0, 300, "TWO"};
    // The first object's kind is the second object's latitude word.
    second.lat = 2 / bgl::kAfdLatitudeUnits;
    // With a latitude word of 2 the first object has kind 2 and is refused, so the scan moves on
    // one byte at a time and reaches the second at byte 28.
    ASSERT_EQ(Read(TaggedFile(pattern + ObjectBytes(second) + "padding")), kBglRead);
    EXPECT_EQ(NdbIdents(), std::vector<std::string>{"TWO"});

    // Now the first object has kind 3 and is taken. The next position tested is byte 80, which is
    // byte 52 of the second object, so TWO is never seen.
    second.lat = 3 / bgl::kAfdLatitudeUnits;
    ASSERT_EQ(Read(TaggedFile(pattern + ObjectBytes(second) + "padding")), kBglRead);
    ASSERT_EQ(doc.records.size(), 1u);
    EXPECT_NE(std::string(doc.records[0].ident), "TWO");
    EXPECT_NEAR(doc.records[0].lat, 1 / bgl::kAfdLatitudeUnits, 1e-12)
        << "the first object's latitude word is 1";
}

TEST_F(EmbeddedNdbScanTest, TheLastPositionTestedIsEightyBytesBeforeTheEnd) {
    const std::string object = ObjectBytes({5, 5, 0, 300, "END"});
    BglWriter writer;
    writer.afdTag = true;
    // A tagged file with no object data. Appending the object to it makes the object's last byte
    // the last byte of the file.
    const std::string header = writer.Build().bytes;
    ASSERT_EQ(Read(header + object), kBglRead);
    EXPECT_EQ(doc.records.size(), 1u);
    // With one byte less, the object's start is only 79 bytes before the end and is no longer
    // tested.
    ASSERT_EQ(Read(header + object.substr(0, 79)), kBglRead);
    EXPECT_TRUE(doc.records.empty());
    ASSERT_EQ(Read(object), kBglRead)
        << "a file that is nothing but an object: its header is not tagged";
    EXPECT_TRUE(doc.records.empty());
}

// Data full of whole and partial signatures: jumping between key bytes finds
// exactly what comparing at every position finds.
TEST_F(EmbeddedNdbScanTest, JumpingToKeyBytesFindsWhatEveryPositionWouldGive) {
    // The fixed seed gives the same data on every run, so a failure can be repeated.
    std::mt19937 random(77);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> cut(1, 79);
    std::string data;
    int serial = 0;
    while (data.size() < 300000) {
        const int what = pick(random);
        if (what < 3) {
            NdbObject ndb{1, 1, 0, 200, std::to_string(serial++ % 10000)};
            // About one object in five gets kind 2: its signature matches, yet it must not be
            // taken, and the search has to go on at the very next byte.
            ndb.kind = pick(random) < 8 ? 3 : 2;
            std::string bytes = ObjectBytes(ndb);
            data += pick(random) < 7 ? bytes : bytes.substr(0, static_cast<size_t>(cut(random)));
        } else if (what < 5) {
            // The length is given because the literal contains NUL bytes; without it the string
            // would end after the first byte.
            data += std::string("\x01\x00\x00\x00\x4C", 5);
        } else {
            data.push_back(static_cast<char>(byte(random)));
        }
    }
    const std::string file = TaggedFile(data);
    std::vector<std::string> expected;
    // The reference search: it starts at byte 0 of the file, header included, and its condition
    // lets the last object start exactly one object length before the end.
    for (size_t at = 0; at + bgl::kEmbeddedNdbLength <= file.size();) {
        int32_t kind = 0;
        // Copied rather than read through a pointer, since the position may have any alignment.
        std::memcpy(&kind, file.data() + at + bgl::kEmbeddedNdbKind, 4);
        if (std::memcmp(file.data() + at, bgl::kEmbeddedNdbPattern.data(), 28) == 0 && kind == 3) {
            // An ident of four digits fills its field and has no NUL behind it, so the length is
            // limited to 4.
            expected.push_back(
                std::string(file.data() + at + 72, strnlen(file.data() + at + 72, 4)));
            at += 80;
        } else {
            ++at;
        }
    }
    // Keeps the comparison from passing on two empty or nearly empty lists.
    ASSERT_GT(expected.size(), 1000u);
    ASSERT_EQ(Read(file), kBglRead);
    EXPECT_EQ(NdbIdents(), expected);
}

} // namespace
} // namespace kiv
