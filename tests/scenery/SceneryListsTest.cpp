/*
 * Runs the scenery list functions over real files in two temporary directories: one is the program
 * directory with the lists, their compiled forms and kiv.ini, the other holds small BGL files. A
 * test loads, extends or searches, then compares what is left: records, sources, messages, the
 * list's bytes on disk. The view callbacks write to a shared log, so the order of screen updates
 * is checked too. Within a test, document and messages carry over from one call to the next.
 */
#include "scenery/SceneryLists.h"

#include "platform/Files.h"
#include "platform/ProfileFile.h"
#include "support/BglFixtures.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// A BGL file with one classic NDB, so a probe finds something in it.
BglWriter OneNdb(double lat, const std::string& ident) {
    BglWriter writer;
    writer.ndbRuns = {{ClassicNdb{lat, 10, 0, 350, 0, ident, "Beacon"}}};
    return writer;
}

// `doc` is built from `home` and `notifier`, so both must stay declared before it. The callbacks
// write to `calls`, declared last, and are set in the constructor's body, when it exists.
class SceneryListsTest : public ::testing::Test {
protected:
    SceneryListsTest() {
        doc.views.resetZoom = [this] { calls.push_back("resetZoom"); };
        doc.views.emptyPlan = [this] { calls.push_back("emptyPlan"); };
        doc.views.zoomToFit = [this] { calls.push_back("zoomToFit"); };
        doc.views.setTitle = [this](const std::string& title) {
            calls.push_back("title " + title);
        };
    }
    // `name` may hold folders, which are made first. The write is checked with EXPECT_TRUE because
    // googletest's ASSERT macros need a function that returns void.
    std::string Bgl(const std::string& name, const BglWriter& writer) {
        std::filesystem::create_directories(
            std::filesystem::path(scenery.File(name)).parent_path());
        EXPECT_TRUE(writer.Write(scenery.File(name)));
        return scenery.File(name);
    }
    std::vector<std::string> Idents() const {
        std::vector<std::string> idents;
        for (const NavaidRecord& record : doc.records) idents.emplace_back(record.ident);
        return idents;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : notifier.messages) texts.push_back(message.text);
        return texts;
    }

    TempDir home;    // the program directory
    TempDir scenery; // the simulator's files
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    std::vector<std::string> calls;
};

TEST_F(SceneryListsTest, LoadsEveryFileAndPassesOverOneThatCannotBeRead) {
    const std::string first = Bgl("First.bgl", OneNdb(1, "AA"));
    const std::string second = Bgl("Mixed/Case/Second.BGL", OneNdb(2, "BB"));
    const std::string missing = scenery.File("missing.bgl");
    const std::string fourth = Bgl("fourth.bgl", OneNdb(4, "DD"));
    home.Write("Test.lst", first + "\n" + second + "\n" + missing + "\n" + fourth + "\n");

    LoadNamedList(doc, "Test.lst");
    EXPECT_EQ(Idents(), (std::vector<std::string>{"AA", "BB", "DD"}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Could not open " + missing + "\n"});
    EXPECT_EQ(notifier.statuses.back(), "3 files loaded, 3 items in database");
    EXPECT_EQ(doc.sourceFiles, (std::vector<std::string>{"Unknown", first, second, fourth}))
        << "paths stay as found; the file that could not be read is none of the sources";
    // "Unknown" takes place 0 of the sources, so the second file is 2. The fourth is 3, not 4,
    // because the missing one took no place.
    EXPECT_EQ(doc.records[1].fileIndex, 2);
    EXPECT_EQ(doc.records[2].fileIndex, 3);
    EXPECT_EQ(doc.currentFile, "");
    EXPECT_EQ(doc.vorIndex.size() + doc.ndbIndex.size(), 3u) << "the type indexes are built";
    EXPECT_EQ(calls, (std::vector<std::string>{"resetZoom", "emptyPlan",
                                               "title Scenery List: Test.lst", "zoomToFit"}));
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("View", "lastSceneryList", ""),
              "Test.lst");
}

TEST_F(SceneryListsTest, ReadsBlankLinesCrLfAndALastLineWithoutItsEnd) {
    const std::string a = Bgl("a.bgl", OneNdb(1, "AA"));
    const std::string b = Bgl("b.bgl", OneNdb(2, "BB"));
    const std::string c = Bgl("c.bgl", OneNdb(3, "CC"));
    // One list mixes CR LF, blank lines, a plain LF and a last line with no end. A blank line
    // taken for a path would show up as a message, and the test ends by checking that there are
    // none.
    home.Write("Test.lst", a + "\r\n\r\n\n" + b + "\n" + c);
    LoadNamedList(doc, "Test.lst");
    EXPECT_EQ(Idents(), (std::vector<std::string>{"AA", "BB", "CC"}));
    // A 0xFF byte is part of a path like any other.
    const std::string d = Bgl("d\xFF.bgl", OneNdb(4, "DD"));
    // The odd path stands in the middle: as a signed char 0xFF is -1, the usual value of EOF, and
    // a reader that stopped there would lose CC.
    home.Write("Test.lst", a + "\n" + d + "\n" + c + "\n");
    LoadNamedList(doc, "Test.lst");
    EXPECT_EQ(Idents(), (std::vector<std::string>{"AA", "DD", "CC"}));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(doc.sourceFiles.at(2), d);
}

// A list that cannot be read does not end the load: after the message the waypoint file in the
// program directory still gives its one record, and the zoom still follows.
TEST_F(SceneryListsTest, AMissingListLeavesOnlyTheWaypointFiles) {
    home.Write("World.wpt", "KARLO 47.5 -122.25\n");
    LoadNamedList(doc, "Nope.lst");
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Could not load scenery list from Nope.lst"});
    ASSERT_EQ(doc.recordCount, 1);
    EXPECT_EQ(doc.records[0].type, NavaidType::Waypoint);
    EXPECT_EQ(calls.back(), "zoomToFit");
}

// Three steps share one document. A path already listed in other letters leaves the file's bytes
// alone, even its bare LF. A new path rewrites the list with CR LF after each line, the old one
// included, and clears the compiled flag. Last, a list not yet on disk is created.
TEST_F(SceneryListsTest, AddsTheCurrentFileOnceWhateverTheCase) {
    home.Write("Test.lst", "/Scenery/NAV.BGL\n");
    doc.sceneryListName = "Test.lst";
    doc.compiledListCurrent = 1;
    doc.currentFile = "/scenery/nav.bgl";
    AddCurrentFileToList(doc);
    EXPECT_EQ(home.Read("Test.lst"), "/Scenery/NAV.BGL\n");
    EXPECT_EQ(doc.compiledListCurrent, 1) << "nothing changed";

    doc.currentFile = "/Scenery/Other.bgl";
    AddCurrentFileToList(doc);
    EXPECT_EQ(home.Read("Test.lst"), "/Scenery/NAV.BGL\r\n/Scenery/Other.bgl\r\n");
    EXPECT_EQ(doc.compiledListCurrent, 0);

    doc.sceneryListName = "New.lst";
    AddCurrentFileToList(doc);
    EXPECT_EQ(home.Read("New.lst"), "/Scenery/Other.bgl\r\n");
}

TEST_F(SceneryListsTest, ACompiledListServesUntilTheListChanges) {
    const std::string a = Bgl("a.bgl", OneNdb(1, "AA"));
    const std::string b = Bgl("b.bgl", OneNdb(2, "BB"));
    home.Write("Test.lst", a + "\n" + b + "\n");
    // Makes the list clearly older than the compiled form saved below; two files written in quick
    // succession could carry the same time.
    home.SetAge("Test.lst", 100);
    LoadNamedList(doc, "Test.lst");
    const std::vector<NavaidRecord> fromFiles = doc.records;
    const std::vector<std::string> sources = doc.sourceFiles;
    ASSERT_TRUE(doc.SaveCompiledList());
    EXPECT_EQ(doc.compiledListCurrent, 1);

    // Without the BGL files the compiled list still gives the same database.
    std::filesystem::remove(a);
    LoadNamedList(doc, "Test.lst");
    // With a.bgl gone, a load file by file would have reported it, so silence shows that the
    // records came from the compiled list.
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(doc.compiledListCurrent, 1);
    EXPECT_EQ(doc.sourceFiles, sources);
    ASSERT_EQ(doc.records.size(), fromFiles.size());
    // Compares raw memory, so the bytes behind the end of each string and any padding must come
    // back too, not only the field values.
    EXPECT_EQ(
        std::memcmp(doc.records.data(), fromFiles.data(), fromFiles.size() * sizeof(NavaidRecord)),
        0);
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("View", "lastSceneryList", ""),
              "Test.lst");

    // A list written after its compiled form is read file by file again.
    home.SetAge("Test.lst.c", 50);
    // The compiled form now has age 50 and the list 10, so the list is the newer one and its files
    // are opened again.
    home.SetAge("Test.lst", 10);
    LoadNamedList(doc, "Test.lst");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Could not open " + a + "\n"});
    EXPECT_EQ(doc.compiledListCurrent, 0);
}

// The extension is added before the name is checked, as the message about "../Elsewhere.lst"
// shows, and .LST counts as one already. The check for an existing list is exact about case, so
// "kiv.lst" passes beside Kiv.lst; this needs a file system that tells the two apart.
TEST_F(SceneryListsTest, NewListNamesGetTheirExtensionAndMustBeNew) {
    home.Write("Kiv.lst", "");
    struct Case {
        const char* typed;
        std::optional<std::string> name;
    };
    for (const auto& [typed, name] :
         {Case{"Mine", "Mine.lst"}, Case{"Mine.LST", "Mine.LST"}, Case{"Kiv.lst", std::nullopt},
          Case{"kiv.lst", "kiv.lst"}, Case{"../Elsewhere", std::nullopt}})
        EXPECT_EQ(NewSceneryListName(doc, typed), name) << typed;
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"Kiv.lst already exists!",
                                        "../Elsewhere.lst is not a valid scenery list name"}));
}

TEST_F(SceneryListsTest, ExtraListCommandsFollowTheEnumerationOrder) {
    for (const char* name : {"Kiv.lst", "c.lst", "a.lst", "b.LST", "notes.txt"})
        home.Write(name, "");
    // Kiv.lst is left out although it is a list; the others come back as a, b, c although c was
    // written first.
    EXPECT_EQ(ExtraSceneryLists(home.path()),
              (std::vector<std::string>{"a.lst", "b.LST", "c.lst"}));

    // Ids start at 1524, with one block of n ids for each action. For n = 3, offset 7 lies in
    // block 7 / 3 = 2, which is Load, at place 7 % 3 = 1, the second list.
    const int n = 3;
    const std::optional<ListCommand> secondLoad = DecodeListCommand(1524 + 6 + 1, n);
    ASSERT_TRUE(secondLoad.has_value());
    EXPECT_EQ(secondLoad->action, ListAction::Load);
    EXPECT_EQ(secondLoad->list, 1);
    for (ListAction action : {ListAction::AddCurrentFile, ListAction::Search, ListAction::Load})
        for (int list = 0; list < n; ++list) {
            const std::optional<ListCommand> decoded =
                DecodeListCommand(ListCommandId(action, list, n), n);
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->action, action);
            EXPECT_EQ(decoded->list, list);
        }
    // Nine ids are in use for n = 3, 1524 to 1532, so 1523 and 1533 are the nearest outside. With
    // no lists even 1524 means nothing.
    for (int id : {1523, 1524 + 9, 32816}) EXPECT_FALSE(DecodeListCommand(id, n).has_value()) << id;
    EXPECT_FALSE(DecodeListCommand(1524, 0).has_value());
}

// empty.bgl has no navaids and notes.txt has the wrong extension, although its content is a BGL
// file, so Two.BGL is the one file added.
TEST_F(SceneryListsTest, ASearchAddsTheFilesWithNavaidsDepthFirst) {
    Bgl("tree/sub/one.bgl", OneNdb(1, "ONE"));
    Bgl("tree/empty.bgl", BglWriter{});
    Bgl("tree/sub/deeper/Two.BGL", OneNdb(2, "TWO"));
    Bgl("tree/notes.txt", BglWriter{});
    home.Write("S.lst", scenery.File("tree/sub/ONE.bgl") + "\n");
    doc.sceneryListName = "S.lst";

    BglSearchOptions options;
    options.directory = scenery.File("tree/");
    const BglSearchResult result = SearchForBglFiles(doc, options);
    EXPECT_TRUE(result.validDirectory);
    EXPECT_EQ(result.newFiles, 1) << "one.bgl is in the list already, in other letters";
    EXPECT_EQ(home.Read("S.lst"), scenery.File("tree/sub/ONE.bgl") + "\r\n" +
                                      scenery.File("tree/sub/deeper/Two.BGL") + "\r\n");
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"1 new files found and added to scenery list S.lst"});
    EXPECT_EQ(notifier.statuses.back(), "Ready");
    EXPECT_EQ(calls.back(), "title Untitled");
    EXPECT_EQ(doc.recordCount, 0) << "a new document follows the search";
    EXPECT_EQ(doc.probeMode, 0);
    EXPECT_EQ(doc.afdOnly, 1);

    // The new document leaves no list name: the menu command sets it again.
    doc.sceneryListName = "S.lst";
    // Without the navaid check empty.bgl counts, and without recursion only the top folder is
    // looked at, so again one file is added, at the end of the list.
    options.skipWithoutNavaids = false;
    options.recurse = false;
    EXPECT_EQ(SearchForBglFiles(doc, options).newFiles, 1);
    EXPECT_EQ(ReadSceneryListFile(home.File("S.lst")).back(), scenery.File("tree/empty.bgl"));
}

TEST_F(SceneryListsTest, AnAfdOnlySearchTakesOnlyFilesWhoseAfdBlockHasNavaids) {
    Bgl("fs/classic.bgl", ClassicFixture());
    Bgl("fs/afd.bgl", AfdFixture());
    doc.sceneryListName = "S.lst";
    BglSearchOptions options;
    options.directory = scenery.File("fs");
    options.afdOnly = true;
    EXPECT_EQ(SearchForBglFiles(doc, options).newFiles, 1);
    EXPECT_EQ(ReadSceneryListFile(home.File("S.lst")),
              std::vector<std::string>{scenery.File("fs/afd.bgl")});
    EXPECT_EQ(doc.afdOnly, 1) << "the setting is the search's only";
}

TEST_F(SceneryListsTest, ASearchRefusesAFolderThatIsNotThere) {
    doc.sceneryListName = "S.lst";
    BglSearchOptions options;
    options.directory = scenery.File("nowhere");
    const BglSearchResult result = SearchForBglFiles(doc, options);
    EXPECT_FALSE(result.validDirectory);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{scenery.File("nowhere") + " is not a valid directory"});
    EXPECT_FALSE(FileExists(home.File("S.lst")));
}

TEST_F(SceneryListsTest, ALinkBackUpTheTreeIsSearchedOnce) {
    Bgl("tree/a.bgl", OneNdb(1, "AA"));
    std::filesystem::create_directory_symlink(scenery.File("tree"), scenery.File("tree/loop"));
    std::vector<std::string> entries;
    // Following the link without a check would find the same file again as tree/loop/a.bgl, then
    // tree/loop/loop/a.bgl, and so on.
    SearchDirectory(doc, scenery.File("tree"), entries, true, false);
    EXPECT_EQ(entries, std::vector<std::string>{scenery.File("tree/a.bgl")});
}

TEST_F(SceneryListsTest, DroppedFilesLoadAsAListOfTheirOwn) {
    const std::string a = Bgl("a.bgl", OneNdb(1, "AA"));
    const std::string b = Bgl("b.bgl", OneNdb(2, "BB"));
    LoadDroppedFiles(doc, {});
    EXPECT_TRUE(calls.empty());
    LoadDroppedFiles(doc, {a, b});
    EXPECT_EQ(Idents(), (std::vector<std::string>{"AA", "BB"}));
    // The name lives in the document alone; no list file is written under it.
    EXPECT_EQ(doc.sceneryListName, "Dropped.lst");
    EXPECT_FALSE(FileExists(home.File("Dropped.lst")));
}

} // namespace
} // namespace kiv
