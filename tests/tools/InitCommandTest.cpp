/*
 * Checks which files kivtool's init puts into an empty program directory, that a second run leaves
 * them alone, and that other subcommands don't make them. Each test starts from a fresh folder, so
 * a file found there afterwards came from the commands it ran or from the test itself.
 */
#include "KivtoolCommand.h"
#include "platform/Files.h"
#include "support/GshhgWriter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Kivtool;

TEST(KivtoolInit, SeedsTheProgramDirectoryAsTheFirstStartDoes) {
    const test::TempDir gshhg, home;
    // The init call names no resolution, so layers are written for both i and l.
    for (char resolution : {'i', 'l'})
        ASSERT_TRUE(
            test::WriteGshhgLayers(gshhg.path(), resolution, 300, {1, 0, {{0, 0}, {10, 10}}}));
    const test::CommandRun run = Kivtool("--home " + home.path() + " init --gshhg " + gshhg.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Computing the magnetic variation grid"), std::string::npos) << run.out;
    EXPECT_EQ(home.Read("magvar.kiv").size(), 130320u);
    for (const char* name :
         {"gshhg-bdy.cbd", "gshhg-pby.cbd", "gshhg-cil.cbd", "gshhg-riv.cbd", "gshhg-coast.map"})
        EXPECT_TRUE(FileExists(home.File(name))) << name;

    // A second run finds everything there and makes nothing.
    home.Write("magvar.kiv", "kept");
    const test::CommandRun again =
        Kivtool("--home " + home.path() + " init --gshhg " + gshhg.path());
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // Empty output means the grid was not computed again, as the first run announces that step.
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(home.Read("magvar.kiv"), "kept");
}

TEST(KivtoolInit, NoOtherSubcommandSeedsAnEmptyProgramDirectory) {
    const test::TempDir home;
    // Kiv.lst does not exist here, yet deleting its compiled form still has to succeed.
    for (const char* arguments : {"magvar 47 -122", "list delete-compiled Kiv.lst"}) {
        const test::CommandRun run = Kivtool("--home " + home.path() + " " + arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << ": " << run.err;
        // (Opening the document may cache the procedures; it makes nothing of the seeding's.)
        for (const char* name : {"magvar.kiv", "gshhg-bdy.cbd", "gshhg-pby.cbd", "gshhg-cil.cbd",
                                 "gshhg-riv.cbd", "gshhg-coast.map"})
            EXPECT_FALSE(FileExists(home.File(name))) << arguments << ": " << name;
    }
}

TEST(KivtoolInit, WithoutTheMapFilesOnlyTheGridIsMade) {
    const test::TempDir home;
    // The folder named does not exist. That must not fail the run: the grid is still made, and the
    // output names the gmt-gshhg-low package.
    const test::CommandRun run =
        Kivtool("--home " + home.path() + " init --gshhg " + home.File("no-gshhg"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("gmt-gshhg-low"), std::string::npos) << run.out;
    EXPECT_TRUE(FileExists(home.File("magvar.kiv")));
    EXPECT_FALSE(FileExists(home.File("gshhg-cil.cbd")));
}

} // namespace
} // namespace kiv
