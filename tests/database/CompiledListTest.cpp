/*
 * Checks the compiled scenery list, one binary file that holds a whole database. The tests fill a
 * CKivDoc, save it and load it into a second one, or build the file's bytes by hand with
 * CompiledBytes and compare or load those. Damaged files are made by cutting or patching sound
 * bytes. A load either takes the whole file or leaves an empty database, and compiledListCurrent
 * is 1 after a save or load that worked and 0 after one that failed.
 */
#include "database/CompiledList.h"

#include "database/KivDoc.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

// Writes the four bytes as they lie in memory, so the number has the byte order of the machine.
void AppendInt(std::string& bytes, int32_t value) {
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.append(raw, 4);
}

// A compiled list as its table gives it.
std::string CompiledBytes(const std::vector<std::string>& names,
                          const std::vector<NavaidRecord>& records, int32_t waypointFlag) {
    std::string bytes;
    AppendInt(bytes, static_cast<int32_t>(names.size()));
    for (const std::string& name : names) {
        AppendInt(bytes, static_cast<int32_t>(name.size()));
        bytes += name;
    }
    AppendInt(bytes, static_cast<int32_t>(records.size()));
    // Records go in as raw memory, padding included. A change to the layout of NavaidRecord
    // therefore changes the file format, and older files no longer match.
    for (const NavaidRecord& record : records)
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    AppendInt(bytes, waypointFlag);
    return bytes;
}

class CompiledListTest : public ::testing::Test {
protected:
    // What loading a list of two BGL files and the waypoint files gives: one
    // record of every type and one of a type no array takes.
    void LoadSomeScenery(CKivDoc& into) {
        home.Write("World.wpt", "ABC 1 2\nDEF 3 4\n");
        into.ClearDatabase();
        // The code runs on over both files, giving 1 to 7 from the first and 8 to 14 from the
        // second. Each record lies at latitude code and longitude -code, so the nearest search can
        // tell them apart.
        int code = 1;
        for (const char* file :
             {"/home/pilot/Scenery/FS2004/AP_Seattle.BGL", "c:\\fs\\scenery\\b.bgl"})
            for (int i = 0; i < 7; ++i, ++code)
                into.AddRecord(static_cast<NavaidType>(code), code, -code, code * 10, 100 + code,
                               "ID" + std::to_string(code), "Name " + std::to_string(code), 1.5,
                               -2.5, 3.5, file);
        // Type 99 fits no type index, so this record takes a place among the records but is in
        // none of the indexes. Its empty file name adds no source file.
        into.AddRecord(static_cast<NavaidType>(99), 0, 0, 0, 0, "ODD", "odd", 0, 0, 0, "");
        // With the flag at 1 the waypoint files would not be read again. It is set back because
        // the test of damaged files calls this more than once with the flag up.
        into.waypointFilesLoaded = 0;
        into.LoadWaypointRouteFiles();
        into.RebuildTypeIndexes();
        into.sceneryListName = "Kiv.lst";
    }

    // The database as ClearDatabase leaves it.
    static void ExpectCleared(const CKivDoc& d) {
        EXPECT_EQ(d.sourceFiles, std::vector<std::string>{"Unknown"});
        EXPECT_TRUE(d.records.empty());
        EXPECT_EQ(d.recordCount, 0);
        EXPECT_EQ(d.currentFileIndex, 1);
        for (int code = 1; code <= kNavaidTypeCount; ++code)
            EXPECT_TRUE(d.TypeIndex(static_cast<NavaidType>(code)).empty()) << code;
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& message : notifier.messages) texts.push_back(message.text);
        return texts;
    }

    // The folder and the notifier stand before the document because it is built from them, and
    // members are set up in this order and torn down in reverse.
    TempDir home;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
};

TEST_F(CompiledListTest, ASavedListLoadsBackToAnIdenticalDatabase) {
    LoadSomeScenery(doc);
    ASSERT_TRUE(doc.SaveCompiledList());
    EXPECT_EQ(doc.compiledListCurrent, 1);

    // A recorder of its own keeps the load's status texts apart from those of the first document.
    RecordingNotifier loadNotifier;
    CKivDoc loaded(home.path(), loadNotifier);
    std::string title;
    int zooms = 0;
    loaded.views.setTitle = [&](const std::string& text) { title = text; };
    loaded.views.zoomToFit = [&] { ++zooms; };
    loaded.sceneryListName = "Kiv.lst";
    loaded.currentFile = "/some/file.bgl";
    loaded.ClearDatabase();
    ASSERT_TRUE(loaded.LoadCompiledList(CompiledListPath(loaded)));

    EXPECT_EQ(loaded.sourceFiles, doc.sourceFiles);
    EXPECT_EQ(loaded.sourceFiles.size(), 4u) << "Unknown, two BGL files, World.wpt";
    ASSERT_EQ(loaded.records.size(), doc.records.size());
    // All bytes are compared, also those behind the end of a text or between fields, so a save
    // that dropped them would fail.
    EXPECT_EQ(std::memcmp(loaded.records.data(), doc.records.data(),
                          doc.records.size() * sizeof(NavaidRecord)),
              0);
    EXPECT_EQ(loaded.recordCount, doc.recordCount);
    for (int code = 1; code <= kNavaidTypeCount; ++code) {
        const auto type = static_cast<NavaidType>(code);
        // The indexes are not in the file, so the load has to rebuild them from the records.
        EXPECT_EQ(loaded.TypeIndex(type), doc.TypeIndex(type)) << code;
        EXPECT_EQ(loaded.FindNearest(code + 0.1, -code, type),
                  doc.FindNearest(code + 0.1, -code, type))
            << code;
    }
    EXPECT_EQ(loaded.FindNearest(3, 4, NavaidType::Waypoint), 16)
        << "DEF, after 15 scenery records";
    EXPECT_EQ(loaded.currentFileIndex, 4);
    EXPECT_EQ(loaded.waypointFilesLoaded, 1);
    EXPECT_EQ(loaded.compiledListCurrent, 1);
    EXPECT_EQ(loadNotifier.statuses,
              std::vector<std::string>{"3 files loaded, 17 items in database"});
    EXPECT_EQ(title, "Scenery List: Kiv.lst");
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(loaded.currentFile, "");
    EXPECT_TRUE(loadNotifier.messages.empty());
}

TEST_F(CompiledListTest, TheFileHoldsNamesRecordsAndTheWaypointFlagInOrder) {
    doc.AddRecord(NavaidType::Vor, 47, -122, 100, 116.8, "SEA", "Seattle", 19, 0, 0, "a.bgl");
    doc.AddRecord(NavaidType::Ndb, 48, -123, 0, 362, "BF", "Nolla", 0, 0, 0, "b.bgl");
    doc.waypointFilesLoaded = 1;
    doc.sceneryListName = "Kiv.lst";
    ASSERT_TRUE(doc.SaveCompiledList());
    EXPECT_EQ(home.Read("Kiv.lst.c"), CompiledBytes({"Unknown", "a.bgl", "b.bgl"}, doc.records, 1));
}

TEST_F(CompiledListTest, WaypointsOfAListWithoutFilesAreNotReadASecondTime) {
    home.Write("World.wpt", "ABC 1 2\nDEF 3 4\n");
    doc.OnNewDocument();
    ASSERT_EQ(doc.recordCount, 2);
    doc.sceneryListName = "Empty.lst";
    ASSERT_TRUE(doc.SaveCompiledList());
    const std::string bytes = home.Read("Empty.lst.c");
    EXPECT_EQ(bytes, CompiledBytes({"Unknown", "World.wpt"}, doc.records, 1));

    // The waypoint file gets new content and World.wpt.c is made old, so a second reading would
    // bring in XYZ. The flag of 1 stored in the list must prevent that.
    home.Write("World.wpt", "XYZ 5 6\n");
    home.SetAge("World.wpt.c", 100);
    CKivDoc loaded(home.path(), notifier);
    loaded.sceneryListName = "Empty.lst";
    ASSERT_TRUE(loaded.LoadCompiledList(CompiledListPath(loaded)));
    loaded.LoadWaypointRouteFiles();
    EXPECT_EQ(loaded.recordCount, 2);
    EXPECT_STREQ(loaded.records[0].name, "ABC");
}

TEST_F(CompiledListTest, CompiledListCurrentFollowsSavesLoadsAndDeletes) {
    LoadSomeScenery(doc);
    ASSERT_TRUE(doc.SaveCompiledList());
    EXPECT_EQ(doc.compiledListCurrent, 1);
    doc.OnNewDocument();
    EXPECT_EQ(doc.compiledListCurrent, 0);
    doc.sceneryListName = "Kiv.lst";
    ASSERT_TRUE(doc.LoadCompiledList(home.File("Kiv.lst.c")));
    EXPECT_EQ(doc.compiledListCurrent, 1);
    EXPECT_TRUE(doc.DeleteCompiledList());
    EXPECT_EQ(doc.compiledListCurrent, 0);
    EXPECT_FALSE(std::filesystem::exists(home.File("Kiv.lst.c")));
    EXPECT_TRUE(doc.DeleteCompiledList()) << "a missing file is no failure";
    EXPECT_TRUE(notifier.messages.empty());

    // Raised by hand, so that the check below can show a failed load lowering it.
    doc.compiledListCurrent = 1;
    EXPECT_FALSE(doc.LoadCompiledList(home.File("Kiv.lst.c")));
    EXPECT_EQ(doc.compiledListCurrent, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Could not read compiled scenery list from " +
                                                   home.File("Kiv.lst.c")});
}

TEST_F(CompiledListTest, ASaveThatCannotBeWrittenWholeSaysSo) {
    LoadSomeScenery(doc);
    // A folder in the file's place, and a path longer than the format holds.
    std::filesystem::create_directory(home.File("Kiv.lst.c"));
    doc.compiledListCurrent = 1;
    EXPECT_FALSE(doc.SaveCompiledList());
    EXPECT_EQ(doc.compiledListCurrent, 0);

    doc.sceneryListName = "Long.lst";
    // The slash and 259 letters make a path of 260 bytes, one more than the 259 that a name in the
    // file may have.
    doc.AddRecord(NavaidType::Vor, 0, 0, 0, 0, "X", "X", 0, 0, 0, "/" + std::string(259, 'p'));
    doc.compiledListCurrent = 1;
    EXPECT_FALSE(doc.SaveCompiledList());
    EXPECT_EQ(doc.compiledListCurrent, 0);
    EXPECT_FALSE(std::filesystem::exists(home.File("Long.lst.c")));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Could not save compiled scenery list to " + home.File("Kiv.lst.c") +
                      "\nCould not write " + home.File("Kiv.lst.c") + ": is a directory",
                  "Could not save compiled scenery list to " + home.File("Long.lst.c")}));
}

// Found by fuzz/compiled_list: a damaged file filled the ident and every
// byte after it, and the airport lookup read the ident past the record's end.
TEST_F(CompiledListTest, TextsThatFillTheirFieldsAreCutAtTheFieldsEnd) {
    NavaidRecord full;
    // All bytes become 'A', so no text in the record has its end mark. The type and the position
    // are then set again, as the record must be found as an airport at 0, 0.
    std::memset(static_cast<void*>(&full), 'A', sizeof full);
    full.type = NavaidType::Airport;
    full.lat = 0;
    full.lon = 0;
    home.Write("Kiv.lst.c", CompiledBytes({}, {full}, 0));
    ASSERT_TRUE(doc.LoadCompiledList(home.File("Kiv.lst.c")));
    ASSERT_EQ(doc.records.size(), 1u);
    EXPECT_EQ(std::string(doc.records[0].ident), "AAAAA");
    EXPECT_EQ(std::string(doc.records[0].name), std::string(kNameLength, 'A'));
    doc.RebuildTypeIndexes();
    std::string icao;
    ASSERT_TRUE(doc.FindAirportIcao(icao, 0, 0, kPositionOnly));
    EXPECT_EQ(icao, "AAAAA");
}

TEST_F(CompiledListTest, AnUnreadableFileLeavesTheDatabaseAsAfterAClear) {
    NavaidRecord record;
    record.type = NavaidType::Airport;
    std::string name259(259, 'n');
    const std::string sound = CompiledBytes({"Unknown", name259}, {record}, 1);
    std::vector<std::string> bad;
    // Each cut, from the empty file to one byte short of the whole, must be refused.
    for (size_t cut = 0; cut < sound.size(); ++cut) bad.push_back(sound.substr(0, cut));
    std::string negativeNames;
    AppendInt(negativeNames, -1);
    bad.push_back(negativeNames + sound.substr(4));
    bad.push_back(CompiledBytes({"Unknown", name259 + "n"}, {record}, 1));
    std::string negativeLength = sound;
    const int32_t minusOne = -1;
    // Offset 4 is the length of the first name, right after the count of names.
    std::memcpy(negativeLength.data() + 4, &minusOne, 4);
    bad.push_back(negativeLength);
    std::string negativeRecords = sound;
    // The count of records follows 4 bytes for the count of names, 11 for "Unknown" with its
    // length and 4 + 259 for the long name, so it starts at offset 278.
    std::memcpy(negativeRecords.data() + 4 + 11 + 4 + 259, &minusOne, 4);
    bad.push_back(negativeRecords);

    for (size_t i = 0; i < bad.size(); ++i) {
        // The database is filled again in each round, or the check for a cleared one would prove
        // nothing. compiledListCurrent is raised next so that its fall can be seen.
        LoadSomeScenery(doc);
        doc.compiledListCurrent = 1;
        doc.waypointFilesLoaded = 1;
        home.Write("Bad.lst.c", bad[i]);
        notifier.messages.clear();
        EXPECT_FALSE(doc.LoadCompiledList(home.File("Bad.lst.c"))) << i;
        ExpectCleared(doc);
        EXPECT_EQ(doc.compiledListCurrent, 0);
        EXPECT_EQ(doc.waypointFilesLoaded, 1) << "the flag is only taken from a file read whole";
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{"Could not read compiled scenery list from " +
                                           home.File("Bad.lst.c")})
            << i;
    }
    // The undamaged bytes load, which shows that the files above failed by their damage alone.
    home.Write("Good.lst.c", sound);
    EXPECT_TRUE(doc.LoadCompiledList(home.File("Good.lst.c")));
    EXPECT_EQ(doc.sourceFiles.at(1), name259) << "259 bytes fit";
    EXPECT_EQ(doc.airportIndex, std::vector<int32_t>{0});
}

} // namespace
} // namespace kiv
