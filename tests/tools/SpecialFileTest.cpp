// A FIFO or a device named where a file belongs: opening one for reading
// would wait for a writer for ever. Every command refuses it at once with a
// message and a failure exit.

#include "platform/Files.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kiv {
namespace {

using namespace test;

// The tests make FIFOs in a temporary home directory, name them where kivtool expects a scenery,
// list, plan, coefficient or settings file, and run it under a time limit that tells a hang from a
// refusal. The last test calls the file functions directly in this process and compares the exact
// reasons they give. No test opens the other end of a FIFO, so a plain blocking open would wait
// until the limit.
class SpecialFileTest : public ::testing::Test {
protected:
    ProcessResult Kivtool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--home", home.path()});
        // Far longer than any of these commands takes; a hang is killed (-1).
        return RunProcess(KIVTOOL_PATH, arguments, std::chrono::seconds(15));
    }
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    std::string Fifo(const std::string& name) const {
        const std::string path = home.File(name);
        EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
        return path;
    }

    TempDir home;
};

TEST_F(SpecialFileTest, AFifoOrADeviceOnTheCommandLineIsRefusedAtOnce) {
    const std::string fifo = Fifo("pipe");
    // The list commands are given bare names, so this FIFO lies in the home directory under a
    // list's name. Kiv.lst is an ordinary empty list, which leaves the FIFO as the one thing wrong
    // with "list add".
    Fifo("Pipe.lst");
    home.Write("Kiv.lst", "");
    // The plan conversion appears without --from and with two different formats, so that each way
    // of choosing the reader meets the FIFO.
    const std::vector<std::vector<std::string>> commands = {
        {"bgl", "dump", fifo},
        {"bgl", "dump", "/dev/zero"},
        {"list", "add", "Kiv.lst", fifo},
        {"list", "load", "Pipe.lst"},
        {"list", "dump", "Pipe.lst"},
        {"export", "xml", "--bgl", fifo, home.File("out.dmp")},
        {"export", "flightshop", "--bgl", fifo},
        {"render", "--bgl", fifo, "-o", home.File("out.png")},
        {"plan", "show", fifo},
        {"plan", "convert", fifo, home.File("out.txt"), "--to", "txt"},
        {"plan", "convert", fifo, home.File("out.txt"), "--from", "fs", "--to", "txt"},
        {"plan", "convert", fifo, home.File("out.txt"), "--from", "fgfp", "--to", "txt"},
        {"plan", "autoroute", fifo, home.File("out.pln")},
        {"magvar-grid", "--coefficients", fifo},
    };
    for (const std::vector<std::string>& command : commands) {
        std::string line;
        for (const std::string& word : command) line += word + " ";
        const ProcessResult run = Kivtool(command);
        // A killed run also differs from 0 and would pass the next check, so -1 is ruled out
        // separately.
        EXPECT_NE(run.exitCode, -1) << line << "hangs";
        EXPECT_NE(run.exitCode, 0) << line;
        EXPECT_FALSE(run.err.empty()) << line;
        // All commands share one home directory, so an output left by one of them is reported for
        // those after it too.
        for (const char* output : {"out.dmp", "out.png", "out.txt", "out.pln", "kiv.n"})
            EXPECT_FALSE(FileExists(home.File(output))) << line << output;
    }
}

TEST_F(SpecialFileTest, AFifoAsTheSettingsFileDoesNotHangAndIsNotReplaced) {
    const std::string settings = Fifo("kiv.ini");
    const ProcessResult run = Kivtool({"magvar", "47", "-122"});
    // The exit code may be anything but -1: this test does not say whether the command succeeds
    // without its settings.
    EXPECT_NE(run.exitCode, -1) << "hangs";
    struct stat info {};
    ASSERT_EQ(::stat(settings.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced by a file";
}

TEST(OpenFileForReading, RefusesAFifoAFolderAndADeviceWithTheirReason) {
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string path, reason;
    };
    for (const auto& [path, reason] :
         {Case{fifo, "is not a regular file"}, Case{"/dev/zero", "is not a regular file"},
          Case{dir.path(), "is a directory"},
          Case{dir.File("missing"), "No such file or directory"}}) {
        std::string error;
        EXPECT_EQ(OpenFileForReading(path, &error), -1) << path;
        EXPECT_EQ(error, reason) << path;
        // Emptied so that the reason checked next must come from ReadWholeFile and not be left
        // over from the call before.
        error.clear();
        EXPECT_FALSE(ReadWholeFile(path, &error)) << path;
        EXPECT_EQ(error, reason) << path;
    }
    std::string error;
    // Writing must refuse as well, and the FIFO must still be there afterwards: replacing it would
    // leave an ordinary file under its name.
    EXPECT_FALSE(WriteFileAtomically(fifo, "text", &error));
    EXPECT_EQ(error, "cannot replace " + fifo + ": is not a regular file");
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
} // namespace kiv
