/*
 * Checks that a group of files is replaced together or not at all, even when the writing process
 * is killed. A FileSet is given a journal path, then Stage puts each new content in a temporary
 * beside its target, and Commit moves them all into place; without Commit the targets stay as they
 * were. RecoverInterruptedWrites plays the part of the next program start, settling what a killed
 * process left in the folder. The tests judge the outcome by the files' contents and by the exact
 * list of names remaining.
 */
#include "platform/FileSet.h"

#include "platform/Files.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kiv {
namespace {

using test::TempDir;

// The names in a folder, to see that nothing was left beside the files.
std::vector<std::string> Names(const std::string& folder) {
    return ListFiles(folder, "");
}

TEST(FileSet, ReplacesEveryStagedFileOnCommitAndNothingWithout) {
    TempDir dir;
    dir.Write("a.wpt", "old a");
    dir.Write("b.rt", "old b");
    {
        FileSet files(dir.File("World.lst.kivjournal"));
        ASSERT_TRUE(files.Stage(dir.File("a.wpt"), "new a"));
        ASSERT_TRUE(files.Stage(dir.File("b.rt"), "new b"));
        EXPECT_EQ(dir.Read("a.wpt"), "old a") << "nothing is replaced before the commit";
        // Two targets and two temporaries make 4, so staging alone has not written a journal.
        EXPECT_EQ(Names(dir.path()).size(), 4u) << "the two temporaries beside the files";
    } // given up: the temporaries go
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.wpt", "b.rt"}));
    EXPECT_EQ(dir.Read("a.wpt"), "old a");

    FileSet files(dir.File("World.lst.kivjournal"));
    ASSERT_TRUE(files.Stage(dir.File("a.wpt"), "new a"));
    ASSERT_TRUE(files.Stage(dir.File("b.rt"), "new b"));
    // This target does not exist yet: a set may create files as well as replace them.
    ASSERT_TRUE(files.Stage(dir.File("World.lst"), "new list"));
    std::string error;
    ASSERT_TRUE(files.Commit(&error)) << error;
    EXPECT_EQ(dir.Read("a.wpt"), "new a");
    EXPECT_EQ(dir.Read("b.rt"), "new b");
    EXPECT_EQ(dir.Read("World.lst"), "new list");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"World.lst", "a.wpt", "b.rt"}));
}

TEST(FileSet, ASetKilledAtAnyMomentIsWholeOldOrWholeNewAfterTheNextStart) {
    TempDir dir;
    const std::vector<std::string> names{"n45w135.bgl", "World.wpt", "World.rt", "World.lst"};
    const auto contents = [](const std::string& name, int generation) {
        // Name and generation make each content unique, so a stale or swapped file is noticed; the
        // 200000 characters stretch the writing so that a kill can land inside it.
        return name + " of generation " + std::to_string(generation) + std::string(200000, 'x');
    };
    // How long one whole set takes here, so that the kills below fall before,
    // during and after its commit.
    const auto started = std::chrono::steady_clock::now();
    {
        // This set is also the generation 0 that the first round falls back on.
        FileSet files(dir.File("World.lst.kivjournal"));
        for (const std::string& name : names)
            ASSERT_TRUE(files.Stage(dir.File(name), contents(name, 0)));
        ASSERT_TRUE(files.Commit());
    }
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    int generation = 0;
    int sawNew = 0, sawOld = 0;
    // The wait grows by a fortieth of the measured time per round: none in round 0, the whole time
    // in round 40 and nearly one and a half times that in round 59, when the child has usually
    // finished.
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves through _exit on each path, so it does not run on into the rest of
            // the test or run the exit handlers it inherited.
            FileSet files(dir.File("World.lst.kivjournal"));
            for (const std::string& name : names)
                if (!files.Stage(dir.File(name), contents(name, generation + 1))) ::_exit(2);
            ::_exit(files.Commit() ? 0 : 3);
        }
        // Killed at a moment that moves through the child's whole run.
        ::usleep(static_cast<useconds_t>(whole.count() * round / 40));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it is gone, and no longer writing, before recovery
        // looks at the folder.
        int status = 0;
        ::waitpid(child, &status, 0);
        RecoverInterruptedWrites(dir.path());
        // The first file decides which generation to expect, and the others must agree with it; a
        // mixture of old and new fails.
        const bool isNew = dir.Read(names[0]) == contents(names[0], generation + 1);
        for (const std::string& name : names)
            ASSERT_EQ(dir.Read(name), contents(name, isNew ? generation + 1 : generation))
                << name << " in round " << round;
        if (isNew) {
            // Moves on only when the new set is in place, so that generation matches what is on
            // disk and the next child writes one higher.
            ++generation;
            ++sawNew;
        } else {
            ++sawOld;
        }
    }
    // Temporaries of a set that was never committed stay until they are old
    // (a writer may still be at work); once old, the next start removes them.
    for (const std::string& name : Names(dir.path()))
        if (name.find(kTemporaryMark) != std::string::npos) dir.SetAge(name, 3600);
    RecoverInterruptedWrites(dir.path());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.path()), expected);
    // Both outcomes must have occurred, or the kills all fell on one side of the commit and the
    // rounds proved little.
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(sawOld, 0);
}

TEST(RecoverInterruptedWrites, RemovesOnlyOldTemporariesHereAndOneFolderDown) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("World"));
    // A temporary's name ends in the mark and six characters. "toolong" has seven, so that file
    // stays however old it is; "abcdef" fits, but the file is left out of the ageing below and
    // stays because it is fresh.
    for (const char* name :
         {"World.lst.c.kivtmp-a1B2c3", "World/n45w135.bgl.kivtmp-Zz9900", "kiv.ini.kivtmp-QQQQQQ",
          "fresh.wpt.kivtmp-abcdef", "mine.kivtmp-toolong", "World.lst.c", "notes.txt"})
        dir.Write(name, "x");
    for (const char* name :
         {"World.lst.c.kivtmp-a1B2c3", "World/n45w135.bgl.kivtmp-Zz9900", "kiv.ini.kivtmp-QQQQQQ",
          "mine.kivtmp-toolong", "World.lst.c", "notes.txt"})
        dir.SetAge(name, 3600);
    RecoverInterruptedWrites(dir.path());
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"World.lst.c", "fresh.wpt.kivtmp-abcdef",
                                                           "mine.kivtmp-toolong", "notes.txt"}));
    // Names lists files only, which is why World itself is missing from the list above and its
    // contents are checked here.
    EXPECT_TRUE(Names(dir.File("World")).empty());
}

TEST(RecoverInterruptedWrites, AJournalRenamesNothingButTheTemporariesOfItsOwnFiles) {
    TempDir dir;
    dir.Write("victim", "keep me");
    dir.Write("elsewhere", "new?");
    // A hostile journal that would move a file over another.
    std::string journal = "kiv journal 1\n" + dir.File("elsewhere") + std::string(1, '\0') +
                          dir.File("victim") + std::string(1, '\0');
    // The journal names "elsewhere" as the source and "victim" as the target, each path closed by
    // a NUL. "elsewhere" is not named like a temporary of "victim", so the rename must be refused.
    dir.Write("evil.kivjournal", journal);
    RecoverInterruptedWrites(dir.path());
    EXPECT_EQ(dir.Read("victim"), "keep me");
    EXPECT_EQ(dir.Read("elsewhere"), "new?");
    // The journal is removed even though it was not carried out, so it does not come up again at
    // the next start.
    EXPECT_FALSE(FileExists(dir.File("evil.kivjournal")));
}

} // namespace
} // namespace kiv
