/*
 * Checks ImportNavData from source files to loaded records. Each test writes sample data into one
 * temporary directory, imports it into another that stands for the program directory, and compares
 * the files that appear there. Where it matters, the list is then loaded into a document, so the
 * program's own readers confirm what the import wrote. The tests also hold it to two promises: the
 * user's airports.dat entries survive, and a source that cannot be read changes nothing.
 */
#include "navdata/NavDataImport.h"

#include "database/WaypointRouteFiles.h"
#include "platform/Files.h"
#include "platform/TextLines.h"
#include "scenery/SceneryLists.h"
#include "support/NavDataFixtures.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace navdata;
using namespace test;

// The parameter says whether the sample data is written as gzip. The directories and notifiers are
// members, so each test starts with empty ones.
class NavDataImportTest : public ::testing::TestWithParam<bool> {
protected:
    // Only the directories are set. Everything else keeps its default, which gives a list called
    // World.lst and scenery in a World folder of the program directory.
    NavDataImportOptions Options() const {
        NavDataImportOptions options;
        options.sourceDirectory = source.path();
        options.programDirectory = home.path();
        return options;
    }
    // The program directory's records after loading `list`, as ident per type.
    std::vector<std::pair<NavaidType, std::string>> LoadedRecords(const std::string& list) {
        // Loading has its own notifier, so its messages do not mix with those of the import.
        CKivDoc doc(home.path(), loadNotifier);
        doc.OnNewDocument();
        LoadNamedList(doc, list);
        std::vector<std::pair<NavaidType, std::string>> out;
        for (const NavaidRecord& record : doc.records) out.emplace_back(record.type, record.ident);
        return out;
    }
    static bool Has(const std::vector<std::pair<NavaidType, std::string>>& records, NavaidType type,
                    const std::string& ident) {
        return std::find(records.begin(), records.end(), std::pair(type, ident)) != records.end();
    }
    // Gives paths relative to the program directory, folders included, which is why "World" itself
    // is in the expected lists. They are sorted because directory iteration has no fixed order.
    std::vector<std::string> HomeFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
            names.push_back(std::filesystem::relative(entry.path(), home.path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir source, home;
    RecordingNotifier notifier, loadNotifier;
};

TEST_P(NavDataImportTest, WritesSceneryWaypointRouteAirportAndListFiles) {
    ASSERT_TRUE(WriteSampleNavData(source.path(), GetParam()));
    const NavDataImportResult result = ImportNavData(Options(), notifier);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(notifier.messages.empty());
    // The sample data lies around Seattle and London, which gives one scenery file for each area.
    EXPECT_EQ(result.sceneryFiles, 2);
    EXPECT_EQ(result.stations, 7);
    EXPECT_EQ(result.airports, 3);
    EXPECT_EQ(result.runways, 3);
    EXPECT_EQ(result.fixes, 3);
    EXPECT_EQ(result.airwaySegments, 4);
    EXPECT_EQ(HomeFiles(),
              (std::vector<std::string>{"World", "World.lst", "World.rt", "World.wpt",
                                        "World/n45w015.bgl", "World/n45w135.bgl", "airports.dat"}));
    const std::string gz = GetParam() ? ".gz" : "";
    EXPECT_NE(std::find(notifier.statuses.begin(), notifier.statuses.end(),
                        "Reading Airports/apt.dat" + gz),
              notifier.statuses.end());
    EXPECT_EQ(notifier.statuses.back(), "2 scenery files: 7 navaids, 3 airports, 3 runways, 3 "
                                        "waypoints, 4 airway segments");

    // Every text file with CR LF, read back by the program's own readers.
    const std::string list = home.Read("World.lst");
    // The list holds full paths, with the Seattle file first. That is not the order of the names,
    // where w015 comes before w135.
    EXPECT_EQ(list,
              home.File("World/n45w135.bgl") + "\r\n" + home.File("World/n45w015.bgl") + "\r\n");
    EXPECT_EQ(ReadSceneryListFile(home.File("World.lst")).size(), 2u);
    const FixFileText waypoints = ParseWaypointText(home.Read("World.wpt"));
    EXPECT_FALSE(waypoints.failed);
    EXPECT_EQ(waypoints.entries, (std::vector<FixEntry>{{"KARLO", 47.4375, -122.308333},
                                                        {"PAINE", 47.9, -122.1},
                                                        {"LONDN", 51.5, -0.1}}));
    const FixFileText routes = ParseRouteText(home.Read("World.rt"));
    EXPECT_FALSE(routes.failed);
    ASSERT_EQ(routes.entries.size(), 4u);
    EXPECT_EQ(routes.entries[0], (FixEntry{"V23", 47.4375, -122.308333, 47.9, -122.1}));
    EXPECT_EQ(routes.entries[2].name, "J501");
    // Positions have six decimals: the middle of the KSEA runway, 47.44748633, is written as
    // 47.447486.
    EXPECT_EQ(home.Read("airports.dat"), "KSEA 47.447486 -122.307897\r\n"
                                         "S50 47.327742 -122.226703\r\n"
                                         "EGLL 51.477500 -0.459000\r\n");

    const auto records = LoadedRecords("World.lst");
    EXPECT_TRUE(loadNotifier.messages.empty());
    // Some idents come back from the scenery files padded with blanks, so runway 16 has to be
    // looked up as "16 " and the weather frequency as "ATIS ".
    for (const auto& [type, ident] :
         std::vector<std::pair<NavaidType, std::string>>{{NavaidType::Ndb, "TCM"},
                                                         {NavaidType::Vor, "SEA"},
                                                         {NavaidType::Vor, "OCK"},
                                                         {NavaidType::Ils, "ISNQ"},
                                                         {NavaidType::Airport, "KSEA"},
                                                         {NavaidType::Airport, "S50"},
                                                         {NavaidType::Airport, "EGLL"},
                                                         {NavaidType::Runway, "16L"},
                                                         {NavaidType::Runway, "16 "},
                                                         {NavaidType::Atis, "ATIS "},
                                                         {NavaidType::Waypoint, "KARLO"},
                                                         {NavaidType::RouteSegment, "J501"}})
        EXPECT_TRUE(Has(records, type, ident)) << ident;
    // The markers are counted by type instead of looked up by ident; the sample has one outer, one
    // middle and one inner marker.
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const auto& r) {
                                return r.first == NavaidType::OuterMarker ||
                                       r.first == NavaidType::MiddleMarker ||
                                       r.first == NavaidType::InnerMarker;
                            }),
              3);
}

// Bool gives false and true, so the test runs once with plain files and once with gzip.
INSTANTIATE_TEST_SUITE_P(PlainAndGzip, NavDataImportTest, ::testing::Bool());

// A suite of its own keeps these tests out of the instantiation above, so they run once each.
// GetParam must not be called in them, as it has a value only in a TEST_P; they choose plain or
// gzip themselves.
class NavDataImportOptionsTest : public NavDataImportTest {};

TEST_F(NavDataImportOptionsTest, TheBoxKeepsWhatLiesInsideAndTheListNamesTheFiles) {
    ASSERT_TRUE(WriteSampleNavData(source.path(), true));
    NavDataImportOptions options = Options();
    options.box = NavDataBox{49.5, 45.5, -119.5, -125};
    options.listName = "Demo.lst";
    // This directory has to live until the records are loaded, because the list refers to the
    // scenery file in it by full path.
    TempDir scenery;
    options.sceneryDirectory = scenery.path();
    ASSERT_TRUE(ImportNavData(options, notifier).ok);
    // With a scenery directory given, no Demo folder appears here. The waypoint and route files
    // take their names from the list, while airports.dat keeps its fixed name.
    EXPECT_EQ(HomeFiles(),
              (std::vector<std::string>{"Demo.lst", "Demo.rt", "Demo.wpt", "airports.dat"}));
    EXPECT_EQ(home.Read("Demo.lst"), scenery.File("n45w135.bgl") + "\r\n");
    const auto records = LoadedRecords("Demo.lst");
    EXPECT_TRUE(Has(records, NavaidType::Airport, "KSEA"));
    EXPECT_FALSE(Has(records, NavaidType::Airport, "EGLL"));
    EXPECT_FALSE(Has(records, NavaidType::Vor, "OCK"));
    EXPECT_FALSE(Has(records, NavaidType::Waypoint, "LONDN"));
    EXPECT_FALSE(Has(records, NavaidType::RouteSegment, "UL9"));
    // J1 leaves the box: one end inside is enough.
    EXPECT_TRUE(Has(records, NavaidType::RouteSegment, "J1"));
}

TEST_F(NavDataImportOptionsTest, AirportsDatKeepsTheUsersEntries) {
    ASSERT_TRUE(WriteSampleNavData(source.path(), false));
    // The entries test several things at once: a comment line, an airport the import also has but
    // at another position, and a last line without a line end. KSEA keeps the user's 1.0 2.0, ABCD
    // gets its line end before S50 is added, and the LF ends become CR LF.
    home.Write("airports.dat", "; my own\nKSEA 1.0 2.0\nABCD 3 4");
    ASSERT_TRUE(ImportNavData(Options(), notifier).ok);
    EXPECT_EQ(home.Read("airports.dat"), "; my own\r\nKSEA 1.0 2.0\r\nABCD 3 4\r\n"
                                         "S50 47.327742 -122.226703\r\n"
                                         "EGLL 51.477500 -0.459000\r\n");
    // A second import adds nothing more.
    ASSERT_TRUE(ImportNavData(Options(), notifier).ok);
    // The comment, the user's two airports, S50 and EGLL make five; the entries of the first
    // import are recognised by name like the user's own.
    EXPECT_EQ(SplitLines(home.Read("airports.dat")).size(), 5u);
}

TEST_F(NavDataImportOptionsTest, AFileThatCannotBeReadLeavesTheProgramDirectoryAlone) {
    ASSERT_TRUE(WriteSampleNavData(source.path(), true));
    // One missing source is enough to stop the import. Nothing may be written before every source
    // has been read, or the program directory would not be empty below.
    std::filesystem::remove(source.File("Navaids/awy.dat.gz"));
    EXPECT_FALSE(ImportNavData(Options(), notifier).ok);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text,
              "Navaids/awy.dat (or Navaids/awy.dat.gz) is not in " + source.path());
    EXPECT_TRUE(HomeFiles().empty());

    std::vector<std::string> rows = SampleAptRows();
    rows.insert(rows.begin() + 2, "100 46.02 2 1 0.00 1 3 0 16L 47.46 -122.30 0 0 3 2 1 1 34R");
    // Writing the sample again brings back the removed airway file, so that only the airport file
    // is at fault this time.
    ASSERT_TRUE(WriteSampleNavData(source.path(), true));
    ASSERT_TRUE(WriteGzipFile(source.File("Airports/apt.dat.gz"), NavDataText(1000, rows)));
    notifier.messages.clear();
    EXPECT_FALSE(ImportNavData(Options(), notifier).ok);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Airports/apt.dat.gz line 6: latitude is missing");
    EXPECT_TRUE(HomeFiles().empty());
}

// Only the last extension goes, so "a.b.lst" keeps its first dot, and a name without an extension
// is returned whole. The import names its .wpt and .rt files in the same way.
TEST(ListStem, IsTheListNameWithoutItsExtension) {
    EXPECT_EQ(ListStem("World.lst"), "World");
    EXPECT_EQ(ListStem("Demo"), "Demo");
    EXPECT_EQ(ListStem("a.b.lst"), "a.b");
}

} // namespace
} // namespace kiv
