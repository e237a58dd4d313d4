/*
 * Runs kivtool's two export commands as child processes on one fixture file, first straight from
 * the BGL file and then through a scenery list. The scenery lies in a folder apart from the
 * program directory.
 */
#include "platform/Files.h"
#include "support/BglFixtures.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

TEST(KivtoolExport, WritesBothExportsFromABglFileOrAList) {
    TempDir home;
    TempDir scenery;
    const std::string bgl = scenery.File("fixture.bgl");
    ASSERT_TRUE(ClassicFixture().Write(bgl));
    const std::vector<std::string> homeOption = {"--home", home.path()};
    // Takes the arguments by value so that it can put the home option in front of them.
    const auto kivtool = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), homeOption.begin(), homeOption.end());
        return RunProcess(KIVTOOL_PATH, arguments);
    };

    ProcessResult run = kivtool({"export", "xml", "--bgl", bgl, home.File("out.dmp")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string dump = home.Read("out.dmp");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(dump.rfind("<?xml", 0), 0u) << dump.substr(0, 80);
    EXPECT_NE(dump.find("\r\n"), std::string::npos);

    // The list is written to the home folder but named without a path below, so the command has to
    // look for it there.
    home.Write("Fixture.lst", bgl + "\n");
    run = kivtool({"export", "flightshop", "--list", "Fixture.lst"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* file : {"kiv.n", "kiv.a", "kiv.r"})
        EXPECT_TRUE(FileExists(home.File(file))) << file;
    EXPECT_FALSE(home.Read("kiv.n").empty());

    run = kivtool({"export", "flightshop", "--list", "Missing.lst"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("Could not load scenery list from Missing.lst"), std::string::npos)
        << run.err;
}

} // namespace
} // namespace kiv
