/*
 * Runs kivtool's extract-fs200x against a small world file in three steps that share one program
 * directory: with no simulator folder known, with one given as an option, and with two named in
 * kiv.ini. The steps build on each other, since the last reuses the writer and the folder of the
 * second.
 */
#include "platform/Files.h"
#include "support/BglWriter.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

TEST(KivtoolExtract, RebuildsTheFilesFromTheFolderGivenOrTheSettings) {
    TempDir home, fs;
    BglWriter writer;
    writer.navSections = {
        {.kind = 6, .waypoints = {{45, -122, "K1AAA"}, {45, -121.5, "K1BBB"}}},
        {.kind = 7, .airway = {"V1", {"K1AAA", "K1BBB"}}},
    };
    ASSERT_TRUE(writer.Write(fs.File("world.bgl")));
    const auto kivtool = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--home", home.path(), "extract-fs200x"});
        return RunProcess(KIVTOOL_PATH, arguments);
    };

    // Neither an option nor a kiv.ini names a folder yet, so this run must come before the
    // settings are written.
    ProcessResult run = kivtool({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("FS200x does not seem to be installed"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists(home.File("World.wpt")));

    run = kivtool({"--fs-folder", fs.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2 waypoints found, 1 routes found\n");
    // Two waypoints on the airway make one segment, hence a single line with both ends.
    EXPECT_EQ(home.Read("allRoutes.rt"), "V1 45.000000 -122.000000 45.000000 -121.500000\r\n");

    // From kiv.ini, the newest simulator first.
    writer.navSections[0].waypoints.push_back({36, -122, "K1CCC"});
    std::filesystem::create_directory(fs.File("fs2004"));
    ASSERT_TRUE(writer.Write(fs.File("fs2004/world.bgl")));
    home.Write("kiv.ini", "[Plan]\r\nfs2002Folder=" + fs.path() +
                              "\r\nfs2004Folder=" + fs.File("fs2004") + "\r\n");
    // Only the fs2004 file has the third waypoint, so a count of 3 shows that folder was taken
    // although fs2002Folder stands first in the settings.
    run = kivtool({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "3 waypoints found, 1 routes found\n");
    EXPECT_NE(home.Read("World.wpt").find("  CCC\t36.000000\t-122.000000\r\n"), std::string::npos);
}

} // namespace
} // namespace kiv
