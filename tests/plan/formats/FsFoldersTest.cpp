/*
 * Checks that the simulator folders are read from an ini file, and which of them decides the
 * folder for plan files.
 */
#include "plan/formats/FsFolders.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(FsFolderLookups, ReadsThePlanSectionAndIsEmptyByDefault) {
    test::TempDir dir;
    // The second key has blanks around its equals sign, which must not end up in the path.
    dir.Write("kiv.ini", "[Plan]\r\nfs2002Folder=/games/fs2002\r\ndocumentsFolder = /home/me\r\n");
    const FsFolders folders = FsFolderLookups(ProfileFile(dir.File("kiv.ini")));
    EXPECT_EQ(folders.fs2000, "");
    EXPECT_EQ(folders.fs2002, "/games/fs2002");
    EXPECT_EQ(folders.fs2004, "");
    EXPECT_EQ(folders.documents, "/home/me");

    // A file that does not exist reads like one without the keys: no error, just empty folders.
    const FsFolders none = FsFolderLookups(ProfileFile(dir.File("absent.ini")));
    EXPECT_TRUE(none.fs2000.empty() && none.fs2002.empty() && none.fs2004.empty() &&
                none.documents.empty());
}

TEST(FsPlanFolder, TheNewestKnownSimulatorDecides) {
    struct Case {
        FsFolders folders;
        const char* expected;
    };
    // Candidates are tried from newest to oldest. FS2004 counts only together with a documents
    // folder, otherwise the choice falls to FS2002 and then FS2000. A trailing slash, as in
    // "/fs8/", is not doubled.
    for (const auto& [folders, expected] : {
             Case{{"/fs7", "/fs8", "/fs9", "/docs"}, "/docs/Flight Simulator Files"},
             Case{{"/fs7", "/fs8", "", "/docs"}, "/fs8/flights/myflts"},
             Case{{"/fs7", "", "", "/docs"}, "/fs7/Pilots"},
             Case{{"", "", "", "/docs"}, ""},
             Case{{"", "", "", ""}, ""},
             // FS2004 without a documents folder has no plan folder of its own.
             Case{{"", "/fs8", "/fs9", ""}, "/fs8/flights/myflts"},
             Case{{"", "", "/fs9", ""}, ""},
             Case{{"", "/fs8/", "", ""}, "/fs8/flights/myflts"},
         })
        EXPECT_EQ(FsPlanFolder(folders), expected)
            << folders.fs2000 << "|" << folders.fs2002 << "|" << folders.fs2004;
}

} // namespace
} // namespace kiv
