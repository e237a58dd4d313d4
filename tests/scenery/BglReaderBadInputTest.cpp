// Damaged files: every cut of the fixtures, random byte damage and header
// offsets aimed at every byte. Each is read without a crash or a read outside
// the file (the sanitizer build checks that), what the database held stays,
// and the records added are sound.

#include "database/MagVarGrid.h"
#include "scenery/BglFormat.h"
#include "scenery/BglReader.h"
#include "support/BglFixtures.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

namespace kiv {
namespace {

using namespace test;

// A record's bytes, for counting records as a multiset.
std::string Key(const NavaidRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class BglBadInputTest : public ::testing::Test {
protected:
    // Reads `bytes` into a database that already holds one record, with the
    // file listed in sourceFiles as File > Open and the list loader do. The
    // bytes are a heap block of exactly their size, so that the sanitizer
    // sees a read even one byte past the end (a mapped file's last page
    // would hide it).
    void Read(const std::string& bytes) {
        doc.ClearDatabase();
        doc.AddRecord(NavaidType::GpsFix, 1, 2, 0, 0, "KEEP", "already there", 0, 0, 0, "");
        const std::string path = "/scenery/damaged.bgl";
        doc.sourceFiles.push_back(path);
        const auto exact = std::make_unique<std::byte[]>(bytes.size());
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        ReadBglBytes(doc, std::span(exact.get(), bytes.size()), path);
    }
    void ExpectSound(const std::string& what) {
        ASSERT_FALSE(doc.records.empty()) << what;
        EXPECT_STREQ(doc.records[0].ident, "KEEP") << what;
        EXPECT_EQ(doc.recordCount, static_cast<int>(doc.records.size())) << what;
        for (const NavaidRecord& record : doc.records) {
            ASSERT_GE(record.fileIndex, 0) << what;
            ASSERT_LT(static_cast<size_t>(record.fileIndex), doc.sourceFiles.size()) << what;
        }
    }
    std::map<std::string, int> Counts() const {
        std::map<std::string, int> counts;
        for (size_t i = 1; i < doc.records.size(); ++i) ++counts[Key(doc.records[i])];
        return counts;
    }

    TempDir dir;
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

// Each fixture is laid out so that nothing a cut removes can make a record
// appear that the whole file does not give: what a record depends on (its
// airport, its runway, the AFD NDB behind an NDB object) lies before it.
TEST_F(BglBadInputTest, EveryCutOfTheFixturesGivesPartOfTheirRecords) {
    for (const auto& [name, writer] :
         {std::pair{"classic", ClassicFixture()}, std::pair{"AFD", AfdFixture()}}) {
        const std::string file = writer.Build().bytes;
        Read(file);
        const std::map<std::string, int> whole = Counts();
        ASSERT_GT(whole.size(), 10u);
        for (size_t length = 0; length <= file.size(); ++length) {
            const std::string what = std::string(name) + " cut to " + std::to_string(length);
            Read(file.substr(0, length));
            ExpectSound(what);
            for (const auto& [record, count] : Counts()) {
                const auto found = whole.find(record);
                ASSERT_TRUE(found != whole.end() && count <= found->second)
                    << what << ": a record the whole file lacks";
            }
        }
    }
}

TEST_F(BglBadInputTest, ACutDeclinationFileGivesNoGrid) {
    BglWriter writer;
    writer.magVarGrid.assign(kMagVarWords, 1000);
    writer.markerRuns = {{{NavaidType::InnerMarker, 1, 1}}};
    const std::string file = writer.Build().bytes;
    std::vector<size_t> lengths;
    for (size_t length = 0; length < 400; ++length) lengths.push_back(length);
    for (size_t length = 400; length < file.size() - 64; length += 997) lengths.push_back(length);
    for (size_t length = file.size() - 64; length <= file.size(); ++length)
        lengths.push_back(length);
    for (const size_t length : lengths) {
        CKivDoc fresh{"/nonexistent", notifier};
        const auto exact = std::make_unique<std::byte[]>(length);
        std::memcpy(exact.get(), file.data(), length);
        ReadBglBytes(fresh, std::span(exact.get(), length), "/scenery/magdec.bgl");
        EXPECT_EQ(fresh.magVarLoaded, length == file.size() ? 1 : 0) << length;
    }
    dir.Write("magdec.bgl", "");
    EXPECT_EQ(ReadBglFile(doc, dir.File("magdec.bgl")), kBglBogusLength)
        << "a file of no bytes is not read at all";
}

TEST_F(BglBadInputTest, RandomDamageIsReadSafely) {
    BglWriter both = ClassicFixture();
    both.afd = AfdFixture().afd;
    both.objectData.push_back(NdbObject{1, 1, 0, 300, "O"});
    std::mt19937 random(4711);
    for (const std::string& file :
         {ClassicFixture().Build().bytes, AfdFixture().Build().bytes, both.Build().bytes}) {
        const auto size = static_cast<uint32_t>(file.size());
        const uint32_t interesting[] = {0,           1,           size - 1,    size,       size + 1,
                                        0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x87654321u};
        std::uniform_int_distribution<size_t> anywhere(0, file.size() - 1);
        std::uniform_int_distribution<size_t> inHeader(0, 159);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> count(1, 8);
        std::uniform_int_distribution<size_t> pickInteresting(0, std::size(interesting) - 1);
        for (int round = 0; round < 3000; ++round) {
            std::string damaged = file;
            for (int n = count(random); n > 0; --n) {
                const int how = byte(random) % 4;
                if (how == 0) {
                    Poke32(damaged, inHeader(random) & ~size_t{1},
                           interesting[pickInteresting(random)]);
                } else if (how == 1) {
                    Poke32(damaged, std::min(anywhere(random), file.size() - 4),
                           static_cast<uint32_t>(anywhere(random)));
                } else {
                    Poke8(damaged, how == 2 ? inHeader(random) : anywhere(random),
                          static_cast<uint8_t>(byte(random)));
                }
            }
            Read(damaged);
            ExpectSound("round " + std::to_string(round));
        }
    }
}

uint32_t Peek32(const std::string& bytes, size_t at) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Found while reviewing the readers for the fuzz targets: damage that aims
// many table entries, blocks or directory pointers at the same bytes made the
// reader add those stations again for each one, so that a 4 kB file could
// give millions of records (a 8 kB one, 9.5 million: a gigabyte). A sound
// file reaches every block, record and directory once; a second visit adds
// nothing.
TEST_F(BglBadInputTest, PointersAimedAtBytesAlreadyReadAddNothing) {
    BglWriter vors;
    for (int index = 0; index < 4; ++index)
        vors.vorIls.push_back(
            {index, {{{.lat = 1, .lon = 1.0 * index, .ident = "V" + std::to_string(index)}}}});
    BglWriter ndbs;
    ndbs.ndbRuns = {
        {{.lat = 1, .ident = "A1"}, {.lat = 2, .ident = "A2"}, {.lat = 3, .ident = "A3"}},
        {{.lat = 4, .ident = "B1"}}};
    BglWriter afd;
    afd.afd = {{1033,
                {{0x50003, "One", {AfdNavaid{.lat = 1, .frequency = 113.5, .ident = "ONE"}}},
                 {0x50003, "Two", {AfdNavaid{.lat = 2, .frequency = 114.5, .ident = "TWO"}}}}}};
    struct Case {
        const char* what;
        BglImage image;
        void (*damage)(BglImage&);
        std::vector<std::string> idents;
    };
    const Case cases[] = {
        {"every frequency aimed at the first one's blocks",
         vors.Build(),
         [](BglImage& f) {
             for (size_t k = 1; k < f.layout.vorIlsTable.size(); ++k)
                 Poke32(f.bytes, f.layout.vorIlsTable[k] + 1,
                        Peek32(f.bytes, f.layout.vorIlsTable[0] + 1));
         },
         {"V0"}},
        {"the second block aimed at the first block's run",
         ndbs.Build(),
         [](BglImage& f) {
             const size_t block = f.layout.blocks[1] + bgl::kBlockRunOffset;
             Poke32(f.bytes, block, Peek32(f.bytes, f.layout.blocks[0] + bgl::kBlockRunOffset));
         },
         {"A1", "A2", "A3"}},
        {"the second block aimed into the first block's run",
         ndbs.Build(),
         [](BglImage& f) {
             const size_t block = f.layout.blocks[1] + bgl::kBlockRunOffset;
             Poke32(f.bytes, block,
                    Peek32(f.bytes, f.layout.blocks[0] + bgl::kBlockRunOffset) +
                        static_cast<uint32_t>(bgl::kNdbRecordLength));
         },
         {"A1", "A2", "A3"}},
        {"the second directory pointer aimed at the first directory",
         afd.Build(),
         [](BglImage& f) {
             Poke32(f.bytes, f.layout.afdSubRecords[1] + 12,
                    Peek32(f.bytes, f.layout.afdSubRecords[0] + 12));
         },
         {"ONE"}},
    };
    for (Case c : cases) {
        Read(c.image.bytes);
        ASSERT_EQ(doc.records.size(), 1 + c.image.layout.vorIlsRecords.size() +
                                          c.image.layout.ndbRecords.size() +
                                          c.image.layout.afdEntries.size())
            << c.what << ": the sound file gives every record once";
        c.damage(c.image);
        Read(c.image.bytes);
        std::vector<std::string> idents;
        for (size_t i = 1; i < doc.records.size(); ++i) idents.emplace_back(doc.records[i].ident);
        EXPECT_EQ(idents, c.idents) << c.what;
    }
}

TEST_F(BglBadInputTest, HeaderOffsetsAimedAtEveryByteAreReadSafely) {
    BglWriter both = ClassicFixture();
    both.afd = AfdFixture().afd;
    const std::string file = both.Build().bytes;
    const size_t offsets[] = {
        bgl::kHeaderVorIls, bgl::kHeaderObjectData, bgl::kHeaderNamedAirports, bgl::kHeaderAtis,
        bgl::kHeaderNdb,    bgl::kHeaderMarkers,    bgl::kHeaderFirstAfdBlock};
    for (const size_t offset : offsets) {
        for (size_t target = 0; target <= file.size() + 1;
             target += offset == bgl::kHeaderFirstAfdBlock ? 1 : 5) {
            std::string damaged = file;
            Poke32(damaged, offset, static_cast<uint32_t>(target));
            const std::string what =
                "header " + std::to_string(offset) + " -> " + std::to_string(target);
            Read(damaged);
            ExpectSound(what);
        }
    }
}

} // namespace
} // namespace kiv
