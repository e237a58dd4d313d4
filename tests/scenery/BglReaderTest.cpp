/*
 * Tests the reader as a whole, from opening and mapping a file to the order in which its parts
 * become records. A test builds the bytes with BglWriter and reads them through Read, which
 * empties the database first, or ReadInto, which keeps what it holds; then it compares doc.records
 * and the notifier's messages. probeMode and afdOnly are fields of the same document and steer the
 * next read, so they are set before it, and the tests count on ClearDatabase leaving them as they
 * are.
 */
#include "scenery/BglReader.h"

#include "BglReadTest.h"
#include "database/MagVarGrid.h"
#include "scenery/BglFormat.h"
#include "support/BglFixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kiv {
namespace {

using namespace test;

class BglReaderTest : public BglReadTest {
protected:
    // Gives the types in the order the records were added, so comparing the whole vector also
    // checks which section was read first.
    std::vector<NavaidType> Types() const {
        std::vector<NavaidType> types;
        for (const NavaidRecord& record : doc.records) types.push_back(record.type);
        return types;
    }
};

TEST_F(BglReaderTest, FilesThatCannotBeReadGiveTheirCodeAndMessage) {
    // Held before the failing reads. The loop below calls ReadBglFile directly, because Read would
    // clear this record.
    doc.AddRecord(NavaidType::Vor, 1, 2, 0, 0, "KEEP", "", 0, 0, 0, "");
    // An empty file can be opened but has no usable length, while a folder, though it exists, must
    // give the same code as a missing file.
    dir.Write("empty.bgl", "");
    ::mkdir(dir.File("folder.bgl").c_str(), 0755);
    struct Case {
        std::string path;
        int code;
        std::string message;
        MessageIcon icon;
    };
    const Case cases[] = {
        {dir.File("missing.bgl"), kBglCannotOpen,
         "Could not open " + dir.File("missing.bgl") + "\n", MessageIcon::None},
        {dir.File("empty.bgl"), kBglBogusLength,
         dir.File("empty.bgl") + " seems to have a bogus length, skipping it\n",
         MessageIcon::Warning},
        {dir.File("folder.bgl"), kBglCannotOpen, "Could not open " + dir.File("folder.bgl") + "\n",
         MessageIcon::None},
    };
    for (const Case& c : cases) {
        // Each failure must give exactly one message, so those of the case before are dropped
        // first.
        notifier.messages.clear();
        EXPECT_EQ(ReadBglFile(doc, c.path), c.code) << c.path;
        ASSERT_EQ(notifier.messages.size(), 1u) << c.path;
        EXPECT_EQ(notifier.messages[0].text, c.message);
        EXPECT_EQ(notifier.messages[0].icon, c.icon) << c.path;
    }
    ASSERT_EQ(doc.records.size(), 1u) << "records already added stay";
    EXPECT_STREQ(doc.records[0].ident, "KEEP");
}

TEST_F(BglReaderTest, AFileThatCannotBeMappedGivesCodeFour) {
    const std::string unmappable =
        "/sys/devices/system/cpu/online"; // a 4096-byte file mmap refuses
    struct stat info {};
    // The file has to report a size above zero, or the read would end with kBglBogusLength instead
    // of reaching the mapping.
    if (::stat(unmappable.c_str(), &info) != 0 || info.st_size <= 0)
        GTEST_SKIP() << "no " << unmappable;
    const int code = ReadBglFile(doc, unmappable);
    // Whether the mapping is refused depends on the system. Where it succeeds, this file cannot
    // show the failure, so the test is skipped and does not fail.
    if (code == kBglRead) GTEST_SKIP() << unmappable << " can be mapped here";
    EXPECT_EQ(code, kBglCannotMap);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Could not map file: " + unmappable +
                                             "\nMaybe your virtual memory setting is too low");
}

TEST_F(BglReaderTest, AFileWithNothingRecognisedAddsNothing) {
    // The zero bytes fill the 160-byte header, so no section offset is set, and the 0x5A bytes
    // after it must not be taken for any record.
    EXPECT_EQ(Read(std::string(160, '\0') + std::string(3000, '\x5A'), "nothing.bgl"), kBglRead);
    // One byte is far short of a header, yet this counts as read and adds nothing, unlike a file
    // of no bytes, which gets kBglBogusLength.
    EXPECT_EQ(Read("x", "tiny.bgl"), kBglRead);
    EXPECT_TRUE(doc.records.empty());
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(BglReaderTest, TheAfdPartsComeBeforeTheClassicSections) {
    BglWriter writer = ClassicFixture();
    const BglWriter afd = AfdFixture();
    writer.afd = afd.afd;
    // Appended to the classic items, so runways and NDB objects share one object data section.
    writer.objectData.insert(writer.objectData.end(), afd.objectData.begin(), afd.objectData.end());
    ASSERT_EQ(Read(writer.Build().bytes, "both.bgl"), kBglRead);
    // Records 0 to 10 come from the AFD parts and 11 to 26 from the classic sections.
    const std::vector<NavaidType> types = Types();
    // The classic airport lies where the AFD one does, so it is not added again.
    ASSERT_EQ(types.size(), 11u + 16u);
    EXPECT_EQ(types[0], NavaidType::Airport) << "the AFD block first";
    EXPECT_EQ(types[10], NavaidType::Ndb) << "then the NDB objects";
    EXPECT_STREQ(doc.records[10].ident, "EMB");
    EXPECT_EQ(types[11], NavaidType::Ndb) << "then the classic NDB section";
    EXPECT_STREQ(doc.records[11].ident, "SEA");
    // Neither Read nor ReadInto lists the file in sourceFiles, so the entry this index points at
    // has to come from the read itself.
    const int16_t afdFile = doc.records[0].fileIndex;
    EXPECT_EQ(doc.sourceFiles[static_cast<size_t>(afdFile)], dir.File("both.bgl"));
    EXPECT_EQ(doc.records[11].fileIndex, doc.currentFileIndex)
        << "classic records take the current index";
}

// A tagged file is scanned for NDB objects and runways in one pass through
// its bytes, piece by piece: it finds what the scans find apart, also where
// a runway or an object straddles the edge of a piece.
TEST_F(BglReaderTest, BothScansOfATaggedFileFindWhatEachFindsAlone) {
    const ObjectRunway runway{47.5, -122.3, 100, 90, 8000, 150, 9, 'L', 2};
    std::vector<ObjectItem> items;
    size_t at = 160; // the object data follows the header
    int serial = 0;
    // How far before the edge of a 65536-byte piece an item starts. A runway takes 32 bytes, so 31
    // leaves one byte beyond the edge and 1 leaves 31. An NDB object takes 80, so 79 leaves one
    // byte beyond and 80 ends right on the edge. With 0 the item starts on it.
    const size_t before[] = {1, 10, 29, 30, 31, 79, 80, 0};
    // The eight distances and the kinds, which repeat every three pieces, go through all their
    // pairings in 24 steps. 48 pieces thus put an NDB object at each distance twice and a runway
    // four times.
    for (size_t piece = 1; piece <= 48; ++piece) {
        const size_t target = piece * 65536 - before[piece % std::size(before)];
        // Filler up to the target. For piece 1 that is 65536 - 10 = 65526, so 65366 bytes follow
        // the header.
        items.emplace_back(std::string(target - at, '\x07'));
        // Pieces 1, 4, 7 and so on carry an NDB object. serial is already raised when the ident is
        // made, so the idents are "1", "4", "7": all different, which shows a lost or misplaced
        // object.
        const bool ndb = serial++ % 3 == 0;
        if (ndb)
            items.emplace_back(NdbObject{1, 1, 0, 300, std::to_string(serial)});
        else
            items.emplace_back(runway);
        // Has to match the length the writer gives the item, or later items drift away from their
        // edges.
        at = target + (ndb ? 80 : 32);
    }
    BglWriter writer;
    writer.objectData = items;
    writer.afdTag = true;
    const std::string tagged = writer.Build().bytes;
    // Without the tag the NDB objects are not looked for, so the same items give the runways alone
    // to compare with.
    writer.afdTag = false;
    ASSERT_EQ(Read(writer.Build().bytes, "apart.bgl"), kBglRead);
    const std::vector<NavaidRecord> runwaysAlone = doc.records;
    ASSERT_GT(runwaysAlone.size(), 20u);

    doc.ClearDatabase();
    doc.probeMode = 1; // with AFD only: the NDB objects alone
    ASSERT_EQ(Read(tagged, "together.bgl"), kBglRead);
    std::vector<std::string> ndbsAlone;
    for (const NavaidRecord& record : doc.records) ndbsAlone.emplace_back(record.ident);
    ASSERT_GT(ndbsAlone.size(), 10u);

    doc.ClearDatabase();
    doc.probeMode = 0;
    ASSERT_EQ(Read(tagged, "together.bgl"), kBglRead);
    // The two kinds are mixed in the file, but the records must come out sorted by kind: the NDB
    // objects first, then the runways, each in file order.
    ASSERT_EQ(doc.records.size(), ndbsAlone.size() + runwaysAlone.size());
    for (size_t i = 0; i < ndbsAlone.size(); ++i) EXPECT_EQ(doc.records[i].ident, ndbsAlone[i]);
    for (size_t i = 0; i < runwaysAlone.size(); ++i) {
        const NavaidRecord& record = doc.records[ndbsAlone.size() + i];
        EXPECT_EQ(record.type, NavaidType::Runway);
        EXPECT_EQ(record.lat, runwaysAlone[i].lat);
        EXPECT_STREQ(record.ident, runwaysAlone[i].ident);
    }
}

// In probe mode the reader stops at the first record that shows the file
// holds navaids; markers, the AFD navaids and NDB objects do not count.
TEST_F(BglReaderTest, AProbeStopsAtItsFirstRecordOfAStoppingKind) {
    doc.probeMode = 1;
    doc.afdOnly = 0;
    struct Case {
        const char* what;
        BglWriter writer;
        bool afdOnly;
        size_t records;
    };
    std::vector<Case> cases;
    // Starts from an empty writer and lets `fill` set just the sections of the case, so that
    // nothing else in the file can stop the probe.
    auto add = [&cases](const char* what, bool afdOnly, size_t records, auto fill) {
        Case c{what, {}, afdOnly, records};
        fill(c.writer);
        cases.push_back(std::move(c));
    };
    add("NDB", false, 1, [](BglWriter& w) { w.ndbRuns = {{{.ident = "A"}, {.ident = "B"}}}; });
    add("ATIS", false, 1, [](BglWriter& w) { w.atisRuns = {{{1, 1, 120}, {2, 2, 121}}}; });
    // Both stations lie in one run under one frequency index, so the probe has to stop inside the
    // run, not just between table entries.
    add("VOR", false, 1, [](BglWriter& w) {
        w.vorIls = {{1, {{{.ident = "A"}, {.ident = "B"}}}}};
    });
    add("ILS", false, 1, [](BglWriter& w) {
        w.vorIls = {{1, {{{.ils = true, .ident = "A"}, {.ident = "B"}}}}};
    });
    // The two markers and airport A make three records; B must not be reached.
    add("markers do not stop it, the airport after them does", false, 3, [](BglWriter& w) {
        w.markerRuns = {{{NavaidType::InnerMarker, 1, 1},
                         {NavaidType::OuterMarker, 2, 2},
                         {NavaidType::Airport, 3, 3, 0, "A"},
                         {NavaidType::Airport, 4, 4, 0, "B"}}};
    });
    add("a file of markers only is read to its end", false, 3, [](BglWriter& w) {
        w.markerRuns = {{{NavaidType::InnerMarker, 1, 1},
                         {NavaidType::MiddleMarker, 2, 2},
                         {NavaidType::OuterMarker, 3, 3}}};
    });
    add("runway", false, 1, [](BglWriter& w) {
        w.objectData = {ObjectRunway{1, 1, 0, 0, 5000, 100, 9, 0, 1},
                        ObjectRunway{2, 2, 0, 0, 5000, 100, 9, 0, 1}};
    });
    add("dynamic marks", false, 1,
        [](BglWriter& w) { w.dynamicObjects = w.dynamicScenery = true; });
    add("AFD airport", true, 1, [](BglWriter& w) { w.afd = AfdFixture().afd; });
    // The marker is added without stopping the probe, the first runway stops it, and the second is
    // not added.
    add("AFD runway, after a marker", true, 2, [](BglWriter& w) {
        w.afd = {
            {1033, {{0x50001, "F", {AfdNavaid{7, 8, 1, 1}, AfdRunway{1, 1}, AfdRunway{2, 2}}}}}};
    });
    // Two VORs, an NDB and an NDB object are all added, which makes four.
    add("AFD VORs and NDBs and NDB objects do not stop it", true, 4, [](BglWriter& w) {
        w.afd = {{1033,
                  {{0x50003,
                    "V",
                    {AfdNavaid{5, 0, 1, 1, 0, 0, 113, "A"}, AfdNavaid{5, 0, 1, 1, 0, 0, 113, "B"}}},
                   {0x50004, "N", {AfdNavaid{3, 0, 2, 2, 0, 0, 300, "N"}}}}}};
        w.objectData = {NdbObject{3, 3, 0, 301, "O"}};
    });
    for (const Case& c : cases) {
        doc.ClearDatabase();
        doc.afdOnly = c.afdOnly ? 1 : 0;
        ASSERT_EQ(Read(c.writer.Build().bytes, "probe.bgl"), kBglRead) << c.what;
        EXPECT_EQ(doc.records.size(), c.records) << c.what;
    }

    // An airport the database has already is not added, so it does not stop the probe.
    doc.ClearDatabase();
    doc.afdOnly = 0;
    doc.AddRecord(NavaidType::Airport, 1, 1, 0, 0, "", "A", 0, 0, 0, "");
    BglWriter known;
    // A lies 0.0001 degree, about 11 m, from the airport held and is taken for the same one. The
    // read goes on over the marker to B, which is new and stops the probe before C.
    known.markerRuns = {
        {{NavaidType::Airport, 1, 1.0001, 0, "A"}, {NavaidType::InnerMarker, 2, 2}}};
    known.namedAirportRuns = {{{5, 5, 0, "B"}, {6, 6, 0, "C"}}};
    ASSERT_EQ(ReadInto(known.Build().bytes, "probe.bgl"), kBglRead);
    EXPECT_EQ(Types(), (std::vector<NavaidType>{NavaidType::Airport, NavaidType::InnerMarker,
                                                NavaidType::Airport}));
}

TEST_F(BglReaderTest, AfdOnlyChoosesTheLayoutAProbeReads) {
    BglWriter writer;
    // Neither an AFD VOR nor a marker stops a probe, so a type missing below was left out by the
    // choice of layout and not by an early stop.
    writer.afd = {{1033, {{0x50003, "V", {AfdNavaid{5, 0, 1, 1, 0, 0, 113, "A"}}}}}};
    writer.markerRuns = {{{NavaidType::InnerMarker, 1, 1}}};
    struct Case {
        int probeMode, afdOnly;
        std::vector<NavaidType> types;
    };
    for (const auto& [probeMode, afdOnly, types] :
         {Case{0, 1, {NavaidType::Vor, NavaidType::InnerMarker}},
          Case{0, 0, {NavaidType::Vor, NavaidType::InnerMarker}}, Case{1, 1, {NavaidType::Vor}},
          Case{1, 0, {NavaidType::InnerMarker}}}) {
        doc.ClearDatabase();
        doc.probeMode = probeMode;
        doc.afdOnly = afdOnly;
        ASSERT_EQ(Read(writer.Build().bytes, "layouts.bgl"), kBglRead);
        EXPECT_EQ(Types(), types) << "probe " << probeMode << ", AFD only " << afdOnly;
    }
}

TEST_F(BglReaderTest, ADeclinationFileGivesTheVariationGrid) {
    std::vector<uint16_t> grid(kMagVarWords);
    // Neighbouring words differ, so a grid read one word off would not compare equal. The products
    // are cut to 16 bits.
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<uint16_t>(i * 7);
    BglWriter writer;
    writer.magVarGrid = grid;
    writer.markerRuns = {{{NavaidType::InnerMarker, 1, 1}}};
    const std::string bytes = writer.Build().bytes;

    for (const char* name : {"scenery.bgl", "world3.bgl.bak", "magdec.bgl2"}) {
        EXPECT_EQ(Read(bytes, name), kBglRead);
        EXPECT_EQ(doc.magVarLoaded, 0) << name << ": only magdec.bgl and world3.bgl hold the grid";
    }

    doc.probeMode = 1; // markers do not stop the probe, so the section is reached
    // The name is matched without regard to case.
    EXPECT_EQ(Read(bytes, "MAGDEC.BGL"), kBglRead);
    EXPECT_EQ(doc.magVarLoaded, 1);
    EXPECT_EQ(doc.magVarGrid, grid);
    EXPECT_EQ(dir.Read("magvar.kiv").size(), kMagVarFileBytes) << "cached in the program directory";

    // No scenery is read into this document, so its grid can only come from the cache in the
    // shared program directory.
    CKivDoc fresh{dir.path(), notifier};
    EXPECT_EQ(fresh.magVarGrid, grid) << "the cache gives the same grid after a restart";

    // One word short. The file name is one that may hold the grid, and the other document has no
    // cache to load, so only the length can be the reason for the refusal.
    writer.magVarGrid.resize(kMagVarWords - 1);
    CKivDoc other{"/nonexistent", notifier};
    dir.Write("world3.bgl", writer.Build().bytes);
    EXPECT_EQ(ReadBglFile(other, dir.File("world3.bgl")), kBglRead);
    EXPECT_EQ(other.magVarLoaded, 0) << "a short grid is not taken";
}

} // namespace
} // namespace kiv
