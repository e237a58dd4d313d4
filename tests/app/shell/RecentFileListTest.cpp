/*
 * Checks the recent file list and its copy in the settings file. Each test has its own temporary
 * folder. Changes are read back from the file without any save call, so Add and Remove have to
 * write at once.
 */
#include "app/shell/RecentFileList.h"

#include "platform/ProfileFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFileList, KeepsFourNewestFirstEachOnce) {
    test::TempDir home;
    const std::string ini = home.File("kiv.ini");
    RecentFileList recent(ini);
    // After /e.bgl the list is e, d, c, b, with /a.bgl pushed out. Adding /c.bgl again moves it to
    // the front: c, e, d, b.
    for (const char* path : {"/a.bgl", "/b.bgl", "/c.bgl", "/d.bgl", "/e.bgl", "/c.bgl"})
        recent.Add(path);
    EXPECT_EQ(recent.entries(), (Paths{"/c.bgl", "/e.bgl", "/d.bgl", "/b.bgl"}));
    recent.Remove(1);
    EXPECT_EQ(recent.entries(), (Paths{"/c.bgl", "/d.bgl", "/b.bgl"}));
    // An index past the end changes nothing.
    recent.Remove(7);
    EXPECT_EQ(recent.entries().size(), 3u);

    // Another run reads them back; the removed fourth is gone from the file.
    EXPECT_EQ(RecentFileList(ini).entries(), recent.entries());
    EXPECT_FALSE(ProfileFile(ini).HasKey("Recent File List", "File4"));
}

TEST(RecentFileList, LeavesTheRestOfTheSettingsFileAlone) {
    test::TempDir home;
    home.Write("kiv.ini", "[View]\r\nvor=0\r\n; a comment\r\n");
    RecentFileList recent(home.File("kiv.ini"));
    recent.Add("/x.bgl");
    const std::string text = home.Read("kiv.ini");
    EXPECT_NE(text.find("[View]\r\nvor=0\r\n; a comment\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("File1=/x.bgl"), std::string::npos) << text;
}

TEST(RecentFileList, SkipsEmptyAndRepeatedEntriesOfTheFile) {
    test::TempDir home;
    home.Write("kiv.ini",
               "[Recent File List]\r\nFile1=/a.bgl\r\nFile2=\r\nFile3=/a.bgl\r\nFile4=/b.bgl\r\n");
    // The empty File2 and the second /a.bgl are dropped, and /b.bgl moves up to second place.
    EXPECT_EQ(RecentFileList(home.File("kiv.ini")).entries(), (Paths{"/a.bgl", "/b.bgl"}));
}

} // namespace
} // namespace kiv
