// Numbers on the command line that are not finite, or that make no box, are
// refused before anything is read or written: NaN compares false with every
// limit and would otherwise pass as a position, a distance or a window.

#include "platform/Files.h"
#include "support/BglFixtures.h"
#include "support/ChildProcess.h"
#include "support/NavDataFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// Keeps the input files apart from the tool's home, so that whatever a command changes in home can
// be checked by name.
class NumberCheckTest : public ::testing::Test {
protected:
    ProcessResult Kivtool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--home", home.path()});
        return RunProcess(KIVTOOL_PATH, arguments);
    }

    TempDir home;
    TempDir source;
};

// The output files are filled with known text beforehand. A command that opened one for writing
// before checking its numbers would empty it, and the comparison after each run would show that.
TEST_F(NumberCheckTest, NonFiniteNumbersAreRefusedAndNothingIsWritten) {
    const std::string bgl = source.File("fixture.bgl");
    ASSERT_TRUE(ClassicFixture().Write(bgl));
    // The list names a real BGL file, so the export commands have something to export and it is
    // their window that is refused.
    home.Write("Fixture.lst", bgl + "\n");
    home.Write("kiv.n", "earlier export\r\n");
    home.Write("in.pln", "not read\r\n");
    home.Write("out.pln", "earlier plan\r\n");
    // A window reads north, south, east, west. In 10,20,10,0 the north edge lies below the south
    // edge, 95 is past the pole and 190 is past the 180 degree meridian.
    const std::vector<std::vector<std::string>> commands = {
        {"magvar", "nan", "nan"},
        {"magvar", "inf", "0"},
        {"magvar", "0", "-inf"},
        {"sim", "move", "nan", "nan"},
        {"sim", "move", "0", "inf"},
        {"plan", "autoroute", "--ideal-nm", "nan", home.File("in.pln"), home.File("out.pln")},
        {"plan", "autoroute", "--ideal-nm", "inf", home.File("in.pln"), home.File("out.pln")},
        {"export", "flightshop", "--list", "Fixture.lst", "--window", "nan,nan,nan,nan"},
        {"export", "flightshop", "--list", "Fixture.lst", "--window", "10,20,10,0"},
        {"export", "flightshop", "--list", "Fixture.lst", "--window", "95,0,10,0"},
        {"export", "flightshop", "--list", "Fixture.lst", "--window", "10,0,190,0"},
        {"export", "flightshop", "--list", "Fixture.lst", "--window", "inf,0,10,0"},
    };
    for (const std::vector<std::string>& command : commands) {
        std::string line;
        for (const std::string& word : command) line += word + " ";
        const ProcessResult run = Kivtool(command);
        EXPECT_NE(run.exitCode, 0) << line << run.out;
        EXPECT_FALSE(run.err.empty()) << line;
        EXPECT_EQ(home.Read("kiv.n"), "earlier export\r\n") << line;
        EXPECT_EQ(home.Read("out.pln"), "earlier plan\r\n") << line;
        // This file was not there before, so finding it would mean that an export had begun.
        EXPECT_FALSE(FileExists(home.File("kiv.a"))) << line;
    }
}

TEST_F(NumberCheckTest, AnExportWindowWithNothingInsideKeepsTheEarlierFiles) {
    const std::string bgl = source.File("fixture.bgl");
    ASSERT_TRUE(ClassicFixture().Write(bgl));
    home.Write("Fixture.lst", bgl + "\n");
    home.Write("kiv.n", "earlier export\r\n");
    // This window is well formed, one degree by one degree, and passes the number checks; it fails
    // later, because the fixture has nothing between 80 and 81 degrees south.
    const ProcessResult run =
        Kivtool({"export", "flightshop", "--list", "Fixture.lst", "--window", "-80,-81,1,0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("nothing inside the box; nothing written"), std::string::npos)
        << run.err;
    EXPECT_EQ(home.Read("kiv.n"), "earlier export\r\n");
    EXPECT_FALSE(FileExists(home.File("kiv.a")));
}

TEST_F(NumberCheckTest, AnImportBoxThatIsNotFiniteOrHoldsNothingKeepsTheEarlierImport) {
    ASSERT_TRUE(WriteSampleNavData(source.path(), false));
    // Each call imports under the same list name, so one that went through would replace the files
    // of the first import.
    const auto import = [&](const std::string& box) {
        return Kivtool({"import-navdata", source.path(), "--box", box, "--list", "Demo.lst"});
    };
    ASSERT_EQ(import("49.5,45.5,-119.5,-125").exitCode, 0);
    const std::string list = home.Read("Demo.lst");
    const std::string waypoints = home.Read("Demo.wpt");
    const std::string routes = home.Read("Demo.rt");
    // Without these checks the comparisons below could pass by matching one empty text with
    // another.
    ASSERT_FALSE(list.empty());
    ASSERT_FALSE(waypoints.empty());
    ASSERT_FALSE(routes.empty());
    // With plain comparisons the infinite box would take in the whole world and the NaN box would
    // fail no limit. The last box is valid but holds nothing.
    for (const char* box : {"nan,nan,nan,nan", "inf,-inf,inf,-inf", "-80,-81,1,0"}) {
        const ProcessResult run = import(box);
        EXPECT_EQ(run.exitCode, 1) << box << run.out;
        EXPECT_EQ(run.out.find("scenery files"), std::string::npos) << box << run.out;
        EXPECT_EQ(home.Read("Demo.lst"), list) << box;
        EXPECT_EQ(home.Read("Demo.wpt"), waypoints) << box;
        EXPECT_EQ(home.Read("Demo.rt"), routes) << box;
    }
    // The loop checks just the exit code and the files, so the reason given for the empty box is
    // looked at here.
    EXPECT_NE(import("-80,-81,1,0").err.find("nothing inside the box; nothing written"),
              std::string::npos);
}

} // namespace
} // namespace kiv
