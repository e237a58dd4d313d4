/*
 * Runs the whole extraction of waypoints and airways from a simulator folder into the program's
 * own text files. The fixture keeps two temporary folders: home holds the program's files and fs
 * plays the simulator. SetUp fills home and opens a document there, a test puts scenery into fs,
 * and Extract runs the job under the map lock. Results are judged by the files left in home, by
 * the messages and status lines the notifier recorded, and by loading the files into a document. A
 * last test covers how the simulator folder is picked from the settings.
 */
#include "scenery/Fs200xExtraction.h"

#include "platform/Files.h"
#include "scenery/BglFormat.h"
#include "support/BglWriter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// The keys given here have a two-character prefix, as in K1AAA, which the extraction drops when it
// writes World.wpt but keeps in routes.txt.
NavSection Waypoints(std::vector<NavWaypoint> waypoints) {
    return {.kind = bgl::kWaypointSection, .waypoints = std::move(waypoints)};
}
NavSection Airway(std::string name, std::vector<std::string> keys) {
    return {.kind = bgl::kAirwaySection, .airway = {std::move(name), std::move(keys)}};
}

// The user's own files in the program directory before the extraction.
const char* const kOwnWaypoints = "MYFIX 47.5 -122.5\n";
const char* const kOldVictors = "V2 47 -122 47.5 -123\n";

class Fs200xExtractionTest : public ::testing::Test {
protected:
    // The files must exist before OnNewDocument, which loads them. The statuses are cleared
    // afterwards so that a test sees only those of the extraction.
    void SetUp() override {
        home.Write("my.wpt", kOwnWaypoints);
        home.Write("victors.rt", kOldVictors);
        home.Write("jetways.rt", "J1 47 -122 48 -123\n");
        home.Write("World.wpt", "  OLD\t1.0\t2.0\n");
        doc.OnNewDocument();
        notifier.statuses.clear();
    }

    // Creates the subfolders in the name first, since the writer is only given a path, and returns
    // the full path for use in expected messages.
    std::string Bgl(const std::string& name, const BglWriter& writer) {
        const std::string path = fs.File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(writer.Write(path));
        return path;
    }

    // A simulator folder: the world's file in a subfolder, an add-on file
    // beside it, and files the extraction passes over.
    void MakeSimulator() {
        // K1BBB and K1CCC share one position and WSFAR is on the other side of the world, which
        // gives the airway V 1 a leg of no length and one that is far too long. K1ZZZ is named by
        // the airway but defined nowhere.
        BglWriter world;
        world.navSections = {
            Waypoints({{45, -122, "K1AAA"},
                       {45, -121.5, "K1BBB"},
                       {45, -121.5, "K1CCC"},
                       {-27, 100, "WSFAR"}}),
            Airway("V 1", {"K1AAA", "K1ZZZ", "K1BBB", "K1CCC", "WSFAR"}),
            Airway("J5", {"K1AAA", "K1CCC"}),
        };
        worldBgl = Bgl("Scenery/World/scenery/world.bgl", world);
        // Repeats V 1 word for word to make a duplicate route. R7 joins a waypoint of this file to
        // K1AAA of the world file, so routes can only be located once all files have been read.
        // The extension in capitals must be accepted as well.
        BglWriter addOn;
        addOn.navSections = {
            Waypoints({{36, -122, "K1DDD"}}),
            Airway("V 1", {"K1AAA", "K1ZZZ", "K1BBB", "K1CCC", "WSFAR"}),
            Airway("Q9", {"K1BBB", "K1AAA"}),
            Airway("R7", {"K1DDD", "K1AAA"}),
        };
        addOnBgl = Bgl("addon.BGL", addOn);
        // Too small to give anything: the file gets its status line, but neither data nor a
        // message comes from it.
        fs.Write("tiny.bgl", std::string(121, '\0'));
        BglWriter classic;
        classic.ndbRuns = {{ClassicNdb{47, -122, 0, 350, 0, "NDB", "Beacon"}}};
        Bgl("Scenery/classic.bgl", classic);
    }

    // The extraction takes the lock as an argument, so the caller must hold it for the whole job;
    // here it is released on return.
    std::optional<Fs200xExtraction> Extract(const std::string& folder) {
        MapLockHold lock;
        return ExtractFs200xWaypointsAndRoutes(doc, folder, lock);
    }

    // For runs that fail: the old files still have their old text, and neither of the two new
    // route files has been started.
    void ExpectOwnFilesUntouched() {
        EXPECT_EQ(home.Read("World.wpt"), "  OLD\t1.0\t2.0\n");
        EXPECT_EQ(home.Read("victors.rt"), kOldVictors);
        EXPECT_TRUE(FileExists(home.File("jetways.rt")));
        EXPECT_FALSE(FileExists(home.File("routes.txt")));
        EXPECT_FALSE(FileExists(home.File("allRoutes.rt")));
    }

    // The order matters: members are built in the order of declaration, and doc needs the path of
    // home and the notifier.
    TempDir home, fs;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    std::string worldBgl, addOnBgl;
};

TEST_F(Fs200xExtractionTest, RebuildsTheWaypointAndRouteFiles) {
    MakeSimulator();
    const std::optional<Fs200xExtraction> counts = Extract(fs.path());
    ASSERT_TRUE(counts);
    // Four waypoints of the world file and one of the add-on. The two files have five airways
    // between them, and dropping the repeated V 1 leaves four.
    EXPECT_EQ(counts->waypoints, 5);
    EXPECT_EQ(counts->routes, 4);
    EXPECT_TRUE(notifier.messages.empty()) << notifier.messages.front().text;

    EXPECT_EQ(home.Read("World.wpt"), "  AAA\t45.000000\t-122.000000\r\n"
                                      "  BBB\t45.000000\t-121.500000\r\n"
                                      "  CCC\t45.000000\t-121.500000\r\n"
                                      "  FAR\t-27.000000\t100.000000\r\n"
                                      "  DDD\t36.000000\t-122.000000\r\n");
    // The second V_1 is a copy: the last route takes its place.
    EXPECT_EQ(home.Read("routes.txt"), "V_1 K1AAA K1ZZZ K1BBB K1CCC WSFAR\r\n"
                                       "J5 K1AAA K1CCC\r\n"
                                       "R7 K1DDD K1AAA\r\n"
                                       "Q9 K1BBB K1AAA\r\n");
    // Unknown K1ZZZ is passed over; BBB to CCC has no length; CCC to FAR is too long.
    EXPECT_EQ(home.Read("allRoutes.rt"), "V_1 45.000000 -122.000000 45.000000 -121.500000\r\n"
                                         "J5 45.000000 -122.000000 45.000000 -121.500000\r\n"
                                         "R7 36.000000 -122.000000 45.000000 -122.000000\r\n"
                                         "Q9 45.000000 -121.500000 45.000000 -122.000000\r\n");
    EXPECT_FALSE(FileExists(home.File("victors.rt")));
    EXPECT_FALSE(FileExists(home.File("jetways.rt")));
    EXPECT_EQ(home.Read("my.wpt"), kOwnWaypoints);
    // Reloaded and compiled.
    EXPECT_TRUE(FileExists(home.File("World.wpt.c")));
    EXPECT_TRUE(FileExists(home.File("allRoutes.rt.c")));
    EXPECT_EQ(notifier.beeps, 1);

    // The whole sequence is compared, so it also fixes the order of the steps. All folders are
    // searched first, and an empty status ends that phase. The file deepest in the tree is read
    // before those at the top, which decides the order of the waypoints and routes above.
    EXPECT_EQ(notifier.statuses,
              (std::vector<std::string>{
                  "Searching " + fs.path(), "Searching " + fs.File("Scenery"),
                  "Searching " + fs.File("Scenery/World"),
                  "Searching " + fs.File("Scenery/World/scenery"), "",
                  "Extracting waypoint and route data from " + worldBgl,
                  "Extracting waypoint and route data from " + fs.File("Scenery/classic.bgl"),
                  "Extracting waypoint and route data from " + addOnBgl,
                  "Extracting waypoint and route data from " + fs.File("tiny.bgl"),
                  "Checking for duplicate routes", "Writing new waypoint file",
                  "Writing new route file", "Looking up route locations",
                  "Reloading and recompiling waypoints", "5 waypoints found, 4 routes found"}));

    // The files read back as the program's own waypoint and route files.
    RecordingNotifier again;
    CKivDoc fresh(home.path(), again);
    fresh.OnNewDocument();
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(fresh.waypointIndex.size(), 6u); // MYFIX and the five
    ASSERT_EQ(fresh.routeIndex.size(), 4u);
    // The third route written is R7. Its record has the start in lat and the end's latitude in
    // extra2: from K1DDD at 36 to K1AAA at 45.
    const NavaidRecord& r7 = fresh.records[static_cast<size_t>(fresh.routeIndex[2])];
    EXPECT_STREQ(r7.name, "R7");
    EXPECT_DOUBLE_EQ(r7.lat, 36);
    EXPECT_DOUBLE_EQ(r7.extra2, 45);
    // The document that ran the job shows the new files already.
    int aaa = 0;
    // Exactly one AAA means that the reload neither missed the new file nor added it a second
    // time.
    for (const int32_t index : doc.waypointIndex)
        aaa += std::string(doc.records[static_cast<size_t>(index)].name) == "AAA";
    EXPECT_EQ(aaa, 1);
}

TEST_F(Fs200xExtractionTest, WithoutASimulatorFolderNothingChanges) {
    struct Case {
        std::string folder;
        std::string message;
    };
    // An empty folder name means no simulator is set; a name that leads nowhere gets a message of
    // its own with the path in it.
    for (const Case& c : {Case{"", "FS200x does not seem to be installed"},
                          Case{fs.File("missing"),
                               "Could not find the FS200x folder " + fs.File("missing") + "\n"}}) {
        // Both cases share one notifier, so the message of the first must go before the second is
        // counted.
        notifier.messages.clear();
        EXPECT_FALSE(Extract(c.folder));
        ASSERT_EQ(notifier.messages.size(), 1u) << c.folder;
        EXPECT_EQ(notifier.messages[0].text, c.message);
        ExpectOwnFilesUntouched();
    }
}

TEST_F(Fs200xExtractionTest, SceneryWithoutWaypointsLeavesTheFilesAsTheyWere) {
    // A classic file with an NDB but no waypoint or airway sections: valid scenery that gives this
    // job nothing to write.
    BglWriter classic;
    classic.ndbRuns = {{ClassicNdb{47, -122, 0, 350, 0, "NDB", "Beacon"}}};
    Bgl("scenery.bgl", classic);
    EXPECT_FALSE(Extract(fs.path()));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "No FS200x waypoints or routes found in " + fs.path() +
                                             "\nThe waypoint and route files are left as they "
                                             "were\n");
    // The closing count appears even though no result is returned and no file is replaced.
    EXPECT_EQ(notifier.statuses.back(), "0 waypoints found, 0 routes found");
    ExpectOwnFilesUntouched();
}

TEST_F(Fs200xExtractionTest, ADamagedFileIsReportedAndTheOthersStillCount) {
    MakeSimulator();
    BglWriter damaged;
    // The waypoint section itself is intact. Only the airway section after it will be cut, to show
    // that a file counts as a whole or not at all.
    damaged.navSections = {Waypoints({{27, 5, "XXBAD"}}), Airway("BAD", {"XXBAD"})};
    BglImage image = damaged.Build();
    const std::string path = fs.File("Scenery/damaged.bgl");
    // Cut inside the airway's section: the waypoint before it is not taken either.
    fs.Write("Scenery/damaged.bgl", image.bytes.substr(0, image.layout.airwayRecords[0] + 6));
    BglWriter unreadable;
    unreadable.navSections = {Waypoints({{9, 9, "XXNOT"}})};
    const std::string locked = Bgl("Scenery/locked.bgl", unreadable);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Asked of the file itself, because the number of messages expected below depends on whether
    // the permissions really keep this process out.
    const bool canStillRead = ReadWholeFile(locked).has_value(); // root reads anything

    ASSERT_TRUE(Extract(fs.path()));
    ASSERT_GE(notifier.messages.size(), 1u);
    // The offset reported is the start of the section that runs past the end, here the second one,
    // and not the place of the cut.
    EXPECT_EQ(notifier.messages[0].text,
              "Damaged waypoint or route data in " + path + " at offset " +
                  std::to_string(image.layout.navSections[1]) + ", file skipped\n");
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Warning);
    if (!canStillRead) {
        ASSERT_EQ(notifier.messages.size(), 2u);
        EXPECT_EQ(notifier.messages[1].text, "Could not open " + locked + "\n");
    }
    // Searched for single entries instead of compared whole: where the locked file can still be
    // read, its waypoint may be in the list too.
    const std::string world = home.Read("World.wpt");
    EXPECT_EQ(world.find("BAD"), std::string::npos);
    EXPECT_NE(world.find("  AAA\t"), std::string::npos);
    EXPECT_NE(world.find("  DDD\t"), std::string::npos);
    EXPECT_EQ(home.Read("routes.txt").find("BAD"), std::string::npos);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST(Fs200xFolder, TakesTheNewestSimulatorThatIsSet) {
    struct Case {
        const char* ini;
        const char* folder;
    };
    // 2004 goes before 2002 and 2002 before 2000, whatever their order in the file. Section and
    // key names match in any case, a key with an empty value counts as not set, and the same key
    // outside the Plan section is ignored.
    for (const Case& c : {
             Case{"", ""},
             Case{"[Plan]\nfs2000Folder=/fs2000\n", "/fs2000"},
             Case{"[Plan]\nfs2000Folder=/fs2000\nfs2002Folder=/fs2002\n", "/fs2002"},
             Case{"[plan]\r\nFS2004FOLDER=/fs 2004\r\nfs2002Folder=/fs2002\r\n", "/fs 2004"},
             Case{"[Plan]\nfs2004Folder=\nfs2000Folder=/fs2000\n", "/fs2000"},
             Case{"[View]\nfs2004Folder=/view\n", ""},
         }) {
        TempDir dir;
        dir.Write("kiv.ini", c.ini);
        EXPECT_EQ(Fs200xFolder(ProfileFile(dir.File("kiv.ini"))), c.folder) << c.ini;
    }
}

} // namespace
} // namespace kiv
