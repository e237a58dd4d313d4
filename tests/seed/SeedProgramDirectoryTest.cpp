#include "seed/SeedProgramDirectory.h"

#include "map/FancyMapConstants.h"
#include "map/FancyMaps.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "platform/ProfileFile.h"
#include "seed/GshhgImport.h"
#include "seed/SeedMapStyles.h"
#include "support/GshhgWriter.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

// The three files of the seeding's resolutions, one short line each.
void WriteGshhgFiles(const TempDir& dir) {
    for (char resolution : {GshhgResolutions{}.lines, GshhgResolutions{}.outline})
        ASSERT_TRUE(
            test::WriteGshhgLayers(dir.path(), resolution, 100, {1, 0, {{0, 0}, {10, 10}}}));
}

SeedContext Context(const TempDir& home, const std::string& gshhg) {
    return {home.path(), KIV_TEST_DATA_DIR, gshhg, {2026, 12, 22}};
}

TEST(SeedProgramDirectory, MakesWhatIsMissingAndLeavesWhatIsThere) {
    const TempDir home, gshhg;
    WriteGshhgFiles(gshhg);
    RecordingNotifier notifier;
    ASSERT_TRUE(SeedProgramDirectory(Context(home, gshhg.path()), notifier));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(ReadWholeFile(home.File("magvar.kiv")).value_or("").size(), 130320u);
    for (const std::string& name : GshhgOutputFiles())
        EXPECT_TRUE(FileExists(home.File(name))) << name;

    // Nothing is made again: the user's (or an earlier run's) files stay.
    home.Write("magvar.kiv", "mine");
    home.Write("gshhg-riv.cbd", "mine too");
    RecordingNotifier again;
    ASSERT_TRUE(SeedProgramDirectory(Context(home, gshhg.path()), again));
    EXPECT_EQ(home.Read("magvar.kiv"), "mine");
    EXPECT_EQ(home.Read("gshhg-riv.cbd"), "mine too");
    EXPECT_TRUE(again.statuses.empty());

    // One map file missing: the maps are made afresh.
    std::filesystem::remove(home.File("gshhg-coast.map"));
    ASSERT_TRUE(SeedProgramDirectory(Context(home, gshhg.path()), again));
    EXPECT_TRUE(FileExists(home.File("gshhg-coast.map")));
    EXPECT_NE(home.Read("gshhg-riv.cbd"), "mine too");
    EXPECT_EQ(home.Read("magvar.kiv"), "mine");
}

TEST(SeedProgramDirectory, WithoutTheMapPackageTheGridIsMadeAndTheMapsAreSkipped) {
    const TempDir home, empty;
    RecordingNotifier notifier;
    EXPECT_TRUE(SeedProgramDirectory(Context(home, empty.File("gmt-gshhg")), notifier));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_TRUE(FileExists(home.File("magvar.kiv")));
    for (const std::string& name : GshhgOutputFiles())
        EXPECT_FALSE(FileExists(home.File(name))) << name;
    // Said in the status line, not in a box at every start.
    EXPECT_TRUE(std::any_of(notifier.statuses.begin(), notifier.statuses.end(),
                            [](const std::string& status) {
                                return status.find("gmt-gshhg-low") != std::string::npos;
                            }));
}

TEST(SeedProgramDirectory, EveryStepRunsEvenAfterOneFails) {
    const TempDir home, gshhg;
    WriteGshhgFiles(gshhg);
    RecordingNotifier notifier;
    SeedContext context = Context(home, gshhg.path());
    context.dataDirectory.clear(); // no shipped data: no grid
    EXPECT_FALSE(SeedProgramDirectory(context, notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(FileExists(home.File("magvar.kiv")));
    EXPECT_TRUE(FileExists(home.File("gshhg-cil.cbd")));
}

// The demo, once installed, is what every later start shows until the user
// turns "Start with last scenery list" off; a kiv.ini that has that key
// (only its menu item writes it) keeps its choice.
TEST(SeedDemo, TurnsOnStartingWithTheDemoUnlessTheUserHasChosen) {
    struct Case {
        const char* name;
        const char* iniBefore; // nullptr: no kiv.ini
        bool demoThere;        // Demo.lst from an earlier start
        const char* startWithLastList;
        const char* lastSceneryList;
        const char* routes;
    };
    for (const Case& c : {
             Case{"fresh", nullptr, false, "1", "Demo.lst", "1"},
             Case{"a list loaded before, never a choice", "[View]\r\nlastSceneryList=Mine.lst\r\n",
                  false, "1", "Demo.lst", "1"},
             Case{"the user's choice",
                  "[View]\r\nstartWithLastList=0\r\nroutes=0\r\n"
                  "lastSceneryList=Mine.lst\r\n",
                  false, "0", "Mine.lst", "0"},
             Case{"the demo installed before", "", true, "", "", ""},
         }) {
        const TempDir home;
        if (c.iniBefore != nullptr) home.Write("kiv.ini", c.iniBefore);
        if (c.demoThere) home.Write("Demo.lst", "");
        RecordingNotifier notifier;
        ASSERT_TRUE(SeedDemo(Context(home, ""), notifier)) << c.name;
        EXPECT_TRUE(notifier.messages.empty()) << c.name;
        EXPECT_EQ(FileExists(home.File("Demo.wpt")), !c.demoThere) << c.name;
        const ProfileFile ini(home.File("kiv.ini"));
        EXPECT_EQ(ini.GetString("View", "startWithLastList", ""), c.startWithLastList) << c.name;
        EXPECT_EQ(ini.GetString("View", "lastSceneryList", ""), c.lastSceneryList) << c.name;
        EXPECT_EQ(ini.GetString("View", "routes", ""), c.routes) << c.name;
    }
}

} // namespace
} // namespace kiv

namespace kiv {
namespace {

// The first start's Kiv.vis is read back as it was written, without the
// message a missing one gives, and draws coastlines in colour from the start.
TEST(SeedMapStyles, AReadableKivVisWithColouredCoastsAndAUsersOwnKept) {
    const TempDir home;
    RecordingNotifier notifier;
    ASSERT_TRUE(SeedMapStyles(Context(home, ""), notifier));
    CFancyMaps maps(home.path(), notifier);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(maps.settings, FirstStartMapStyles());
    const CategoryStyle coast = maps.settings.styles[kCoastBase + 1];
    EXPECT_EQ(coast.minMagnification, 1);
    EXPECT_NE(coast.red + coast.green + coast.blue, 0);

    home.Write("Kiv.vis", "mine");
    ASSERT_TRUE(SeedMapStyles(Context(home, ""), notifier));
    EXPECT_EQ(home.Read("Kiv.vis"), "mine");
}

} // namespace
} // namespace kiv
