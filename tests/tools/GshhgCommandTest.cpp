/*
 * Runs kivtool's import-gshhg on tiny shoreline layers written for the test, and checks the files
 * it makes and that a refused call makes no line file.
 */
#include "KivtoolCommand.h"
#include "platform/Files.h"
#include "support/GshhgWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Kivtool;

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// calling test.
void WriteLowResolution(const test::TempDir& dir) {
    ASSERT_TRUE(test::WriteGshhgLayers(dir.path(), 'l', 200, {1, 0, {{0, 0}, {10, 10}, {20, 30}}}));
}

TEST(KivtoolImportGshhg, WritesTheFourLineFilesAndTheOutlineMap) {
    const test::TempDir gshhg, home;
    WriteLowResolution(gshhg);
    // Both resolutions are set to l because only that set of layers was written.
    const test::CommandRun run = Kivtool("--home " + home.path() + " import-gshhg " + gshhg.path() +
                                         " --resolution l --outline-resolution l");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each line has the three points written above, so 3 lines give 9 points.
    EXPECT_EQ(run.out, "3 lines, 3 segments, 9 points\n");
    for (const char* name :
         {"gshhg-bdy.cbd", "gshhg-pby.cbd", "gshhg-cil.cbd", "gshhg-riv.cbd", "gshhg-coast.map"})
        EXPECT_TRUE(FileExists(home.File(name))) << name;
    // The coastline's three points, nothing else.
    EXPECT_EQ(home.Read("gshhg-coast.map").size(), 3u * 8);
}

TEST(KivtoolImportGshhg, RefusesAFolderWithoutTheFilesOrAnUnknownResolution) {
    const test::TempDir gshhg, home;
    WriteLowResolution(gshhg);
    // In order: a folder that does not exist, an unknown resolution letter, resolution c, whose
    // files were not written, and no folder at all.
    for (const std::string& arguments :
         {"import-gshhg " + home.File("none"), "import-gshhg " + gshhg.path() + " --resolution x",
          "import-gshhg " + gshhg.path() + " --resolution c", std::string("import-gshhg")}) {
        const test::CommandRun run = Kivtool("--home " + home.path() + " " + arguments);
        EXPECT_NE(run.exitCode, 0) << arguments;
        EXPECT_NE(run.err, "") << arguments;
        EXPECT_FALSE(FileExists(home.File("gshhg-cil.cbd"))) << arguments;
    }
}

} // namespace
} // namespace kiv
