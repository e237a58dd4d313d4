/*
 * Checks the file helpers on real files in a temporary folder. Atomic writing gets the most
 * attention: a write must either replace the whole file and keep its permissions, or fail and
 * leave the old contents, with no temporary file behind in either case. The remaining tests cover
 * comparing modification times, reading binary data, listing by extension and joining paths.
 */
#include "platform/Files.h"

#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kiv {
namespace {

using test::TempDir;

// Sets access and modification time to a whole second. The ASSERT leaves only this helper, so a
// failing test still continues after the call.
void SetModificationTime(const std::string& path, time_t seconds) {
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    // Longer than the new text, so writing over it in place without truncating would leave a
    // visible tail.
    dir.Write("list.lst", "old contents that are longer");
    ASSERT_TRUE(WriteFileAtomically(dir.File("list.lst"), "new"));
    EXPECT_EQ(dir.Read("list.lst"), "new");
    // Counts what is in the folder: a second entry would be a temporary file left behind.
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    dir.Write("kiv.ini", "x");
    ASSERT_EQ(::chmod(dir.File("kiv.ini").c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(dir.File("kiv.ini"), "y"));
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("kiv.ini").c_str(), &info), 0);
    // The mask leaves out the file type bits, which st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(WriteFileAtomically, AWriteThatFailsHalfWayKeepsTheOldFile) {
    TempDir dir;
    dir.Write("magvar.kiv", "old");
    // In a child process, a file size limit makes the write fail after 4 KiB
    // (as a full disk would), whoever runs the test.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGXFSZ would end the process by default. Ignored, it lets the write past the limit return
    // an error instead. The limit and the signal setting stay in the child, and _exit leaves
    // without running the parent's exit handlers or the rest of the tests. Exit code 0 stands for
    // the wanted outcome: the write failed and its error names the file.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 4096 bytes, far below the 100000 to be written.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written =
            WriteFileAtomically(dir.File("magvar.kiv"), std::string(100000, 'x'), &error);
        ::_exit(!written && error.find("magvar.kiv") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the write must fail with a reason";
    EXPECT_EQ(dir.Read("magvar.kiv"), "old");
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << "the temporary file is removed";
}

TEST(WriteFileAtomically, FailsWhenTheFolderDoesNotExist) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir.File("missing/out.txt"), "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(IsFileNewer, NeedsBothFilesAndAStrictlyLaterTime) {
    TempDir dir;
    dir.Write("airports.dat", "text");
    dir.Write("airports.dat.c", "compiled");
    const std::string text = dir.File("airports.dat");
    const std::string compiled = dir.File("airports.dat.c");

    // Times are set by hand because two writes in a row may get the same time stamp.
    SetModificationTime(text, 1000000);
    SetModificationTime(compiled, 1000001);
    EXPECT_TRUE(IsFileNewer(compiled, text));
    EXPECT_FALSE(IsFileNewer(text, compiled));

    SetModificationTime(compiled, 1000000);
    EXPECT_FALSE(IsFileNewer(compiled, text)) << "equal times are not newer";

    // A missing file on either side gives false, so it counts neither as newer nor as older.
    EXPECT_FALSE(IsFileNewer(dir.File("missing.c"), text));
    EXPECT_FALSE(IsFileNewer(compiled, dir.File("missing")));
}

TEST(ReadWholeFile, ReadsBinaryBytesAndReportsAMissingFile) {
    TempDir dir;
    // The length of 6 is needed because the text holds a NUL, where a plain C string would end
    // after one character.
    const std::string bytes("a\0b\r\nc", 6);
    dir.Write("f.bin", bytes);
    EXPECT_EQ(ReadWholeFile(dir.File("f.bin")), bytes);
    EXPECT_FALSE(ReadWholeFile(dir.File("none")).has_value());
}

TEST(ListFiles, FindsTheExtensionInAnyCaseInNameOrder) {
    TempDir dir;
    // Near misses are mixed in: another extension after .wpt, a name without a dot, and a longer
    // extension.
    for (const char* name :
         {"b.wpt", "A.WPT", "a.wpt", "c.Wpt", "a.wpt.c", "wpt", "x.wptx", "b.rt"})
        dir.Write(name, "");
    std::filesystem::create_directory(dir.File("folder.wpt"));
    std::filesystem::create_symlink(dir.File("missing"), dir.File("dangling.wpt"));
    // The order is by character code, so A.WPT comes before a.wpt. Both can exist only where file
    // names are case-sensitive.
    EXPECT_EQ(ListFiles(dir.path(), ".wpt"),
              (std::vector<std::string>{"A.WPT", "a.wpt", "b.wpt", "c.Wpt", "dangling.wpt"}))
        << "no folders; a dangling link is kept for its reader to report";
    EXPECT_EQ(ListFiles(dir.path(), ".rt"), std::vector<std::string>{"b.rt"});
    EXPECT_TRUE(ListFiles(dir.File("missing"), ".wpt").empty());
}

TEST(JoinPath, AddsOneSlash) {
    EXPECT_EQ(JoinPath("/home/kiv", "kiv.ini"), "/home/kiv/kiv.ini");
    EXPECT_EQ(JoinPath("/home/kiv/", "kiv.ini"), "/home/kiv/kiv.ini");
    // An empty folder adds no slash, which would otherwise turn a relative name into one under the
    // root.
    EXPECT_EQ(JoinPath("", "kiv.ini"), "kiv.ini");
}

} // namespace
} // namespace kiv
