/*
 * Runs kivtool's import-navdata on sample data and then loads the resulting list in a second
 * process, so the files on disk are all that links the two steps. The refusal test leaves the
 * source folder empty.
 */
#include "platform/Files.h"
#include "support/ChildProcess.h"
#include "support/NavDataFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class ImportNavdataCommandTest : public ::testing::Test {
protected:
    // Puts the subcommand in front of every call, which is why the load step below starts the
    // program directly.
    ProcessResult Kivtool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--home", home.path(), "import-navdata"});
        return RunProcess(KIVTOOL_PATH, arguments);
    }

    TempDir home;
    TempDir source;
};

TEST_F(ImportNavdataCommandTest, ImportsTheBoxAsTheNamedListAndLoadsIt) {
    ASSERT_TRUE(WriteSampleNavData(source.path(), true));
    // The box is given as north, south, east, west.
    const ProcessResult run =
        Kivtool({source.path(), "--box", "49.5,45.5,-119.5,-125", "--list", "Puget.lst"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1 scenery files: 6 navaids, 2 airports, 2 runways, 2 waypoints, 3 airway "
                       "segments\n");
    // The folder for the scenery file takes its name from the list, Puget.lst.
    EXPECT_TRUE(FileExists(home.File("Puget/n45w135.bgl")));
    const ProcessResult load =
        RunProcess(KIVTOOL_PATH, {"--home", home.path(), "list", "load", "Puget.lst"});
    EXPECT_EQ(load.exitCode, 0) << load.err;
    // 1 BGL file, then the waypoint and route files: 6 + 2 + 2 runways + 1 ATIS + 2 + 3 records.
    EXPECT_EQ(load.out, "3 files loaded, 16 items in database\n");
}

TEST_F(ImportNavdataCommandTest, RefusesABadBoxAndMissingFiles) {
    // The first latitude, 45, lies below the second, 49. The source is empty too, so the message
    // about the box shows that the box is checked before the files are looked for.
    ProcessResult run = Kivtool({source.path(), "--box", "45,49,0,1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--box: the box's latitudes"), std::string::npos) << run.err;
    run = Kivtool({source.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Navaids/nav.dat (or Navaids/nav.dat.gz) is not in"), std::string::npos)
        << run.err;
    // Neither call names a list, and neither may leave World.lst behind.
    EXPECT_FALSE(FileExists(home.File("World.lst")));
}

} // namespace
} // namespace kiv
