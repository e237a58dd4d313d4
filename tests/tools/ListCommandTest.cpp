/*
 * Takes scenery lists through their life by running kivtool: adding files, loading, compiling,
 * dumping, deleting the compiled form and searching a directory. BGL files are written to one
 * temporary directory and the lists live in another, the tool's home. Each command is a process of
 * its own, so what one leaves for the next is in the files. The tests compare those files and both
 * output streams byte for byte where the text is fixed.
 */
#include "platform/Files.h"
#include "support/BglWriter.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class ListCommandTest : public ::testing::Test {
protected:
    // The home directory goes in front of the subcommand, as an option of the program itself. The
    // vector is taken by value, so the caller's copy keeps its words.
    ProcessResult Kivtool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--home", home.path()});
        return RunProcess(KIVTOOL_PATH, arguments);
    }
    // Writes a BGL file holding a single NDB and returns its path. One record per file makes the
    // item count printed by load equal to the number of files that loaded.
    std::string Bgl(const std::string& name, double lat, const std::string& ident) {
        BglWriter writer;
        writer.ndbRuns = {{ClassicNdb{lat, 10, 0, 350, 0, ident, "Beacon"}}};
        EXPECT_TRUE(writer.Write(scenery.File(name)));
        return scenery.File(name);
    }

    TempDir home;
    TempDir scenery;
};

TEST_F(ListCommandTest, AddLoadCompileDumpAndDelete) {
    const std::string a = Bgl("a.bgl", 1, "AA");
    const std::string b = Bgl("b.bgl", 2, "BB");
    ASSERT_EQ(Kivtool({"list", "add", "Mine.lst", a}).exitCode, 0);
    ASSERT_EQ(Kivtool({"list", "add", "Mine.lst", b}).exitCode, 0);
    EXPECT_EQ(home.Read("Mine.lst"), a + "\r\n" + b + "\r\n");

    ProcessResult run = Kivtool({"list", "load", "Mine.lst"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2 files loaded, 2 items in database\n");

    // Moves the list's time back so that the compiled file, written next, is plainly the newer of
    // the two.
    home.SetAge("Mine.lst", 60);
    ASSERT_EQ(Kivtool({"list", "compile", "Mine.lst"}).exitCode, 0);
    ASSERT_TRUE(FileExists(home.File("Mine.lst.c")));
    // Both dumps run with the compiled list in place; what changes between them is that a.bgl is
    // gone.
    const ProcessResult fromFiles = Kivtool({"list", "dump", "Mine.lst"});
    // The compiled list is newer than the list: the dump comes from it, and
    // is the same whether or not the BGL files are still there.
    std::remove(a.c_str());
    const ProcessResult fromCompiled = Kivtool({"list", "dump", "Mine.lst"});
    EXPECT_EQ(fromCompiled.out, fromFiles.out);
    EXPECT_NE(fromCompiled.out.find("\tAA\tBeacon\t"), std::string::npos) << fromCompiled.out;

    EXPECT_EQ(Kivtool({"list", "delete-compiled", "Mine.lst"}).exitCode, 0);
    EXPECT_FALSE(FileExists(home.File("Mine.lst.c")));
    // With the compiled list deleted, load has to go back to the BGL files and so meets the
    // missing a.bgl.
    run = Kivtool({"list", "load", "Mine.lst"});
    // The missing file is reported and passed over; the one after it loads.
    EXPECT_EQ(run.out, "1 files loaded, 1 items in database\n");
    EXPECT_EQ(run.err, "Could not open " + a + "\n\n");
}

TEST_F(ListCommandTest, PathsAreStoredAsTheBytesTheyAre) {
    // 0xFF and other bytes that are no text in any encoding, and bytes of UTF-8.
    const std::string odd = Bgl("d\xFF\xFE\x80 \xC3\xA9.bgl", 1, "AA");
    const std::string after = Bgl("after.bgl", 2, "BB");
    ASSERT_EQ(Kivtool({"list", "add", "Mine.lst", odd}).exitCode, 0);
    ASSERT_EQ(Kivtool({"list", "add", "Mine.lst", after}).exitCode, 0);
    EXPECT_EQ(home.Read("Mine.lst"), odd + "\r\n" + after + "\r\n");
    ASSERT_EQ(Kivtool({"list", "add", "Mine.lst", odd}).exitCode, 0);
    EXPECT_EQ(home.Read("Mine.lst"), odd + "\r\n" + after + "\r\n") << "found, not added again";

    const ProcessResult run = Kivtool({"list", "load", "Mine.lst"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A path altered on its way through the list would show up here as a file that could not be
    // opened.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "2 files loaded, 2 items in database\n");
}

TEST_F(ListCommandTest, SearchAddsTheFilesFoundAndSaysHowMany) {
    Bgl("one.bgl", 1, "ONE");
    // A writer with nothing set gives a BGL file without records, which the plain search passes
    // over.
    ASSERT_TRUE(BglWriter{}.Write(scenery.File("empty.bgl")));
    ProcessResult run = Kivtool({"list", "search", "Kiv.lst", scenery.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "1 new files found and added to scenery list Kiv.lst\n");
    EXPECT_EQ(home.Read("Kiv.lst"), scenery.File("one.bgl") + "\r\n");

    // one.bgl is already in the list, so the one new file counted here is empty.bgl.
    run = Kivtool({"list", "search", "Kiv.lst", scenery.path(), "--keep-empty"});
    EXPECT_EQ(run.err, "1 new files found and added to scenery list Kiv.lst\n");

    run = Kivtool({"list", "search", "Kiv.lst", scenery.File("nowhere")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, scenery.File("nowhere") + " is not a valid directory\n");

    EXPECT_NE(Kivtool({"list", "load", "../escape.lst"}).exitCode, 0);
}

} // namespace
} // namespace kiv
