/*
 * Checks InstallDemo, which imports the navigation data in the demo folder of a data directory
 * into the program directory. Two tests use temporary directories for both sides, one with sample
 * data and one with none. The last installs the demo found through DataDirectory and loads the
 * resulting list into a document, so it covers the way from source files to records.
 */
#include "navdata/InstallDemo.h"

#include "database/KivDoc.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "scenery/SceneryLists.h"
#include "support/NavDataFixtures.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace kiv {
namespace {

using namespace test;

TEST(InstallDemo, ImportsTheDemoOnceIntoTheProgramDirectory) {
    TempDir data, home;
    // The second argument asks for gzip files, so the demo is read packed here.
    ASSERT_TRUE(WriteSampleNavData(data.File("demo"), true));
    RecordingNotifier notifier;
    ASSERT_TRUE(InstallDemo(home.path(), data.path(), notifier));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(notifier.statuses.back(), "Ready");
    for (const char* name : {"Demo.lst", "Demo.wpt", "Demo.rt", "airports.dat", "Demo/n45w135.bgl",
                             "Demo/n45w015.bgl"})
        EXPECT_TRUE(FileExists(home.File(name))) << name;

    // Installed once: a second call touches nothing, not even a file the user removed.
    std::filesystem::remove(home.File("Demo.wpt"));
    // With Demo.wpt gone and Demo.lst altered, a second import would show in either file. The call
    // still returns true, because an installed demo counts as success.
    home.Write("Demo.lst", "mine\n");
    notifier.statuses.clear();
    EXPECT_TRUE(InstallDemo(home.path(), data.path(), notifier));
    EXPECT_FALSE(FileExists(home.File("Demo.wpt")));
    EXPECT_EQ(home.Read("Demo.lst"), "mine\n");
    EXPECT_TRUE(notifier.statuses.empty());
}

TEST(InstallDemo, SaysSoWhenTheDemoIsNotThere) {
    TempDir data, home;
    RecordingNotifier notifier;
    EXPECT_FALSE(InstallDemo(home.path(), data.path(), notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "The demo scenery is not in " + data.File("demo"));
    // A failed install must leave no list behind.
    EXPECT_FALSE(FileExists(home.File("Demo.lst")));
}

// The demo that ships: Seattle with its airways, small enough for the repository.
TEST(InstallDemo, TheShippedDemoShowsSeattleWithItsAirways) {
    const std::string data = DataDirectory();
    ASSERT_FALSE(data.empty());
    uintmax_t bytes = 0;
    // The size is the sum over all files below the demo folder, and it must stay under 1 MiB.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data + "/demo"))
        if (entry.is_regular_file()) bytes += entry.file_size();
    EXPECT_LT(bytes, 1024u * 1024u);

    TempDir home;
    RecordingNotifier notifier;
    ASSERT_TRUE(InstallDemo(home.path(), data, notifier));
    EXPECT_TRUE(notifier.messages.empty());
    CKivDoc doc(home.path(), notifier);
    doc.OnNewDocument();
    LoadNamedList(doc, kDemoListName);
    EXPECT_TRUE(notifier.messages.empty());
    // The set is picked by the numeric value of the record type, so every NavaidType value must
    // stay below 15. Being sets, they count different idents, and the limits of 500 waypoints and
    // 10 beacons below are not met by repeats.
    std::set<std::string> idents[15];
    for (const NavaidRecord& record : doc.records)
        idents[static_cast<int>(record.type)].insert(record.ident);
    EXPECT_TRUE(idents[static_cast<int>(NavaidType::Airport)].count("KSEA"));
    EXPECT_TRUE(idents[static_cast<int>(NavaidType::Airport)].count("KBFI"));
    EXPECT_TRUE(idents[static_cast<int>(NavaidType::Vor)].count("SEA"));
    EXPECT_TRUE(idents[static_cast<int>(NavaidType::Ils)].count("ISNQ"));
    EXPECT_TRUE(idents[static_cast<int>(NavaidType::Runway)].count("16L"));
    EXPECT_TRUE(idents[static_cast<int>(NavaidType::RouteSegment)].count("V23"));
    EXPECT_GT(idents[static_cast<int>(NavaidType::Waypoint)].size(), 500u);
    EXPECT_GT(idents[static_cast<int>(NavaidType::Ndb)].size(), 10u);
}

} // namespace
} // namespace kiv
