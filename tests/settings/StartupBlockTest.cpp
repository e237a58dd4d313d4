/*
 * Runs RunStartupBlock against a kiv.ini in a temporary folder and checks what it leaves in the
 * file, the view options, the viewport, the plan and the returned StartupResult. Run opens the
 * file anew on each call, while options, view, plan and doc last for the whole test, so a second
 * Run acts like a new document in a running program. Ini reads the file again, so the checks see
 * what reached the disk. The flag g_linkEnabled lies outside the fixture and carries over from
 * test to test.
 */
#include "settings/StartupBlock.h"

#include "database/KivDoc.h"
#include "link/LinkFlags.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "support/SavedViewKeys.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::kSavedViewKeys;
using test::SavedViewKey;
using test::TempDir;

class StartupBlock : public ::testing::Test {
protected:
    StartupBlock() { view.TakeSurfaceSize(800, 300, false); }

    StartupResult Run(const StartupHooks& hooks = {}) {
        ProfileFile ini(home.File("kiv.ini"));
        return RunStartupBlock(ini, options, view, plan, doc, hooks);
    }
    ProfileFile Ini() const { return ProfileFile(home.File("kiv.ini")); }
    void AddNdb() {
        // The record goes in first, so that the rebuilt indexes cover it.
        doc.AddRecord(NavaidType::Ndb, 50, 10, 0, 350, "AAA", "Beacon", 0, 0, 0, "");
        doc.RebuildTypeIndexes();
    }

    // Members are built in this order: doc takes the folder and the notifier, so both must stand
    // above it.
    TempDir home;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    ViewOptions options;
    Viewport view;
    FlightPlan plan;
};

TEST_F(StartupBlock, AFreshFileHoldsEveryKeyAndTheBuiltInAircraftAfterwards) {
    Run();
    const ProfileFile ini = Ini();
    for (const SavedViewKey& saved : kSavedViewKeys)
        EXPECT_TRUE(ini.HasKey("View", saved.key)) << saved.key;
    EXPECT_EQ(ini.GetString("View", "idealDist", ""), "149.000000");
    EXPECT_EQ(ini.GetString("Plan", "initialized", ""), "1");
    EXPECT_EQ(ini.GetString("Plan", "lastCraft", ""), "Cessna 182");
    EXPECT_EQ(ini.GetInt("Plan", "craftnumber", 0), 27);
    EXPECT_TRUE(ini.HasKey("Cessna 182", "cruisespeed"));
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(StartupBlock, TheAircraftAreSeededOnlyOnTheFirstStart) {
    // The stored initialized=1 is what holds the seeding back; lastCraft and craftnumber differ
    // from the built-in values, so an overwrite would show.
    home.Write("kiv.ini", "[Plan]\r\ninitialized=1\r\nlastCraft=My Jet\r\ncraftnumber=0\r\n");
    Run();
    const ProfileFile ini = Ini();
    EXPECT_EQ(ini.GetString("Plan", "lastCraft", ""), "My Jet");
    EXPECT_FALSE(ini.HasKey("Cessna 182", "cruisespeed"));
}

TEST_F(StartupBlock, AnUnsavedChangeGivesWayToTheStoredValue) {
    home.Write("kiv.ini", "[View]\r\nils=1\r\nLink=0\r\nflatWorld=0\r\n");
    Run();
    options.vor = false; // toggled off, never saved
    options.ils = false;
    options.transitionLevel = 3; // not kept: stays as the view has it
    g_linkEnabled = true;
    const StartupResult again = Run(); // a new document
    EXPECT_TRUE(options.vor);
    EXPECT_TRUE(options.ils);
    EXPECT_EQ(options.transitionLevel, 3);
    EXPECT_FALSE(again.settings.link.link);
    EXPECT_FALSE(g_linkEnabled);
    EXPECT_FALSE(options.flatWorld);
    EXPECT_FALSE(view.flatWorld) << "the projection follows the option";
    // The flag is global, so it is put back for tests that run later in the same process.
    g_linkEnabled = true;
}

TEST_F(StartupBlock, TheLastListIsLoadedOnlyWhenItIsAnotherOne) {
    struct Case {
        const char* ini;
        const char* loaded; // doc.sceneryListName
        const char* expected;
    };
    // A list is returned when the switch is 1 and the stored name is neither empty nor the loaded
    // one: with Europe.lst stored, a loaded Kiv.lst gives Europe.lst, but a loaded Europe.lst
    // gives nothing.
    for (const auto& [text, loaded, expected] : {
             Case{"startWithLastList=1\r\nlastSceneryList=Europe.lst\r\n", "", "Europe.lst"},
             Case{"startWithLastList=1\r\nlastSceneryList=Europe.lst\r\n", "Kiv.lst", "Europe.lst"},
             Case{"startWithLastList=1\r\nlastSceneryList=Europe.lst\r\n", "Europe.lst", ""},
             Case{"startWithLastList=0\r\nlastSceneryList=Europe.lst\r\n", "", ""},
             Case{"startWithLastList=1\r\n", "", ""},
             Case{"startWithLastList=1\r\nlastSceneryList=\r\n", "Kiv.lst", ""},
         }) {
        home.Write("kiv.ini", std::string("[View]\r\n") + text);
        doc.sceneryListName = loaded;
        const StartupResult result = Run();
        EXPECT_EQ(result.listToLoad.value_or(""), expected) << text << " with " << loaded;
        // value_or turns a missing list into "", so this tells no list from a list with an empty
        // name.
        EXPECT_EQ(result.listToLoad.has_value(), *expected != '\0');
    }
}

TEST_F(StartupBlock, StartsTheLinkForgetsTheWindsAndClosesThePlanWindow) {
    home.Write("kiv.ini", "[View]\r\nenableNetwork=1\r\ncallsign=KIV1\r\n");
    int linkStarts = 0, closes = 0;
    LinkSettings given;
    StartupHooks hooks;
    hooks.startLink = [&](const LinkSettings& settings) {
        ++linkStarts;
        given = settings;
    };
    hooks.closePlanWindow = [&] {
        ++closes;
        // The hook must clear the pointer itself: plan outlives the local PlanTable below and
        // would otherwise keep its address.
        plan.planWindow = nullptr;
    };
    plan.planWinds[3] = WindEntry{20, 270};
    Run(hooks);
    EXPECT_EQ(linkStarts, 1);
    EXPECT_TRUE(given.enableNetwork);
    EXPECT_EQ(given.callsign, "KIV1");
    EXPECT_TRUE(plan.planWinds.empty());
    EXPECT_EQ(closes, 0) << "no plan window was open";

    PlanTable table;
    plan.planWindow = &table;
    Run(hooks);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(linkStarts, 2);
}

TEST_F(StartupBlock, AnEmptyDatabaseShowsTheWholeWorldFittedToTheWindow) {
    // Zoom and center are moved away from the defaults first, so that the reset can be seen.
    view.ZoomIn();
    view.ZoomIn();
    view.CenterAt(40, 20);
    Run();
    EXPECT_EQ(view.zoomLevel, 1);
    EXPECT_EQ(view.magnification, 1);
    EXPECT_DOUBLE_EQ(view.centerLat, 0);
    EXPECT_DOUBLE_EQ(view.centerLon, 0);
    // 800 x 300 is wider than 2:1: the full height, and more than the world's width.
    EXPECT_DOUBLE_EQ(view.viewNorth, 90);
    EXPECT_DOUBLE_EQ(view.viewSouth, -90);
    // 180 degrees over 300 pixels is 0.6 degrees a pixel; 800 pixels span 480 degrees, 240 to each
    // side of the center.
    EXPECT_NEAR(view.viewEast, 90.0 * 800 / 300, 1e-9);
    EXPECT_NEAR(view.viewWest, -90.0 * 800 / 300, 1e-9);

    // With records the view keeps its zoom and center, refitted to the window.
    AddNdb();
    view.ZoomIn();
    view.CenterAt(50, 10);
    Run();
    EXPECT_EQ(view.zoomLevel, 2);
    EXPECT_NEAR(view.BoxCenter().lat, 50, 1e-9);
    EXPECT_NEAR(view.BoxCenter().lon, 10, 1e-9);
    // Zoom level 2 halves the 480 degrees of level 1 to 240.
    EXPECT_NEAR(view.viewEast - view.viewWest, 90.0 * 800 / 300, 1e-9);
}

} // namespace
} // namespace kiv
