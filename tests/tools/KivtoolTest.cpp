/*
 * Runs kivtool through the shell against a temporary home directory and checks its exit code, its
 * printed text and the files it leaves there. Each test first writes the files its command needs,
 * so tests share no state. The magvar tests feed the tool a made-up grid, whole or cut short; the
 * list test deletes compiled lists; the export test goes through command lines that must be
 * refused before an output file appears.
 */
#include "KivtoolCommand.h"
#include "database/MagVarGrid.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

struct ToolRun {
    int exitCode;
    std::string output; // stdout, then stderr
};

// Joining both streams lets a test look for a message whichever stream carries it, and makes the
// exact comparisons below fail on stray error text as well.
ToolRun Kivtool(const std::string& arguments) {
    const test::CommandRun run = test::Kivtool(arguments);
    return {run.exitCode, run.out + run.err};
}

// Builds a grid file with the same value in all its words, low byte first: 1000 is 0x03E8 and
// becomes the bytes E8 03. With one value everywhere, the result does not depend on which cell a
// position falls in.
std::string GridOf(uint16_t word) {
    std::string file;
    for (size_t i = 0; i < kMagVarWords; ++i) {
        file.push_back(static_cast<char>(word & 0xFF));
        file.push_back(static_cast<char>(word >> 8));
    }
    return file;
}

TEST(KivtoolMagvar, PrintsTheGridValueWestPositive) {
    test::TempDir home;
    // With 65536 steps to the circle, 1000 * 360 / 65536 is 5.49; the tool prints east as
    // negative, hence -5.49 below.
    home.Write("magvar.kiv", GridOf(1000)); // 5.49 degrees east everywhere
    const ToolRun run = Kivtool("--home " + home.path() + " magvar -33.9 151.2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "-5.49\n");
}

TEST(KivtoolMagvar, FallsBackToTheNearestVorWithoutAFullGrid) {
    test::TempDir home;
    // The first 1000 bytes are 500 words, too few for a grid. Had they been used all the same, the
    // answer would be -5.49 and not 0.00.
    home.Write("magvar.kiv", GridOf(1000).substr(0, 1000));
    const ToolRun run = Kivtool("--home " + home.path() + " magvar 47.5 -122.3");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "0.00\n") << "an empty database has no VOR";
    // The short file must keep its size: the fallback neither completes nor replaces it.
    EXPECT_EQ(home.Read("magvar.kiv").size(), 1000u);
}

TEST(KivtoolMagvar, RefusesBadArgumentsAndAnUnusableHome) {
    test::TempDir home;
    home.Write("file", "x");
    struct Case {
        std::string arguments;
    };
    for (const auto& [arguments] :
         {Case{"magvar 95 0"}, Case{"magvar 10"}, Case{"magvar north 0"},
          Case{"--home " + home.File("file") + " magvar 1 1"}, Case{""}}) {
        const ToolRun run = Kivtool("--home " + home.path() + " " + arguments);
        EXPECT_NE(run.exitCode, 0) << arguments << ": " << run.output;
        EXPECT_FALSE(run.output.empty()) << arguments;
    }
    EXPECT_EQ(Kivtool("--help").exitCode, 0);
}

TEST(KivtoolList, DeleteCompiledRemovesOnlyThatListsCompiledFile) {
    test::TempDir home;
    home.Write("Kiv.lst", "a.bgl\n");
    home.Write("Kiv.lst.c", "compiled");
    home.Write("Mine.lst.c", "compiled");
    const ToolRun run = Kivtool("--home " + home.path() + " list delete-compiled Kiv.lst");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(home.File("Kiv.lst.c")));
    EXPECT_TRUE(std::filesystem::exists(home.File("Kiv.lst")));
    EXPECT_TRUE(std::filesystem::exists(home.File("Mine.lst.c")));
    EXPECT_EQ(Kivtool("--home " + home.path() + " list delete-compiled Kiv.lst").exitCode, 0)
        << "nothing to delete is no failure";

    // A directory with another inside it stands where the compiled file would be, so plain file
    // removal fails. Unlike a missing file, this must be reported, and with the name.
    std::filesystem::create_directories(home.File("Busy.lst.c/inside"));
    const ToolRun busy = Kivtool("--home " + home.path() + " list delete-compiled Busy.lst");
    EXPECT_NE(busy.exitCode, 0);
    EXPECT_NE(busy.output.find("Busy.lst.c"), std::string::npos) << busy.output;
    EXPECT_NE(Kivtool("--home " + home.path() + " list delete-compiled ../Mine.lst").exitCode, 0);
    EXPECT_NE(Kivtool("--home " + home.path() + " list").exitCode, 0);
}

TEST(KivtoolExport, RefusesAMissingOrDoubleSourceAndABadWindow) {
    test::TempDir home;
    // The file exists, though empty, so the case with two sources is refused for their number and
    // not for a missing file.
    home.Write("world.bgl", "");
    const std::string bgl = " --bgl " + home.File("world.bgl");
    struct Case {
        std::string arguments, says;
    };
    for (const auto& [arguments, says] : {
             Case{"export", "A subcommand is required"},
             Case{"export flightshop", "Exactly 1 option from [--list,--bgl]"},
             Case{"export flightshop --list Kiv.lst" + bgl, "2 were given"},
             Case{"export flightshop --bgl " + home.File("missing.bgl"), "File does not exist"},
             Case{"export flightshop --list Kiv.lst --window 50,40,10", "--window"},
             Case{"export flightshop --list Kiv.lst --window 50,40,10,west", "--window"},
             Case{"export xml --list Kiv.lst", "OUT is required"},
         }) {
        const ToolRun run = Kivtool("--home " + home.path() + " " + arguments);
        EXPECT_NE(run.exitCode, 0) << arguments;
        EXPECT_NE(run.output.find(says), std::string::npos) << arguments << ": " << run.output;
    }
    EXPECT_FALSE(FileExists(home.File("kiv.n")));
}

} // namespace
} // namespace kiv
