/*
 * Checks reading and rewriting an ini file on disk. The tests work in a temporary folder of their
 * own, change settings through a ProfileFile, and then compare its answers with the text of the
 * file. A second ProfileFile on the same path shows what really reached the disk. Outside a batch
 * a write goes to the file at once; between BeginUpdate and the matching EndUpdate it stays in
 * memory.
 */
#include "platform/ProfileFile.h"

#include "support/TempDir.h"

#include <climits>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

// Bare line feeds, padding around "Grid = 1" and a quoted value are here on purpose: reading must
// see through them, and rewriting must show which of them it keeps.
constexpr const char* kIni = "; Kiv settings\n"
                             "[View]\n"
                             "flatWorld=0\n"
                             "  Grid = 1  \n"
                             "callsign = \"N123 AB\"\n"
                             "\n"
                             "[Cessna 182]\n"
                             "cruiseSpeed=140\n";

TEST(ProfileFile, FindsSectionsAndKeysWhateverTheirCase) {
    TempDir dir;
    dir.Write("kiv.ini", kIni);
    const ProfileFile ini(dir.File("kiv.ini"));
    EXPECT_EQ(ini.GetInt("view", "FLATWORLD", 1), 0);
    EXPECT_EQ(ini.GetInt("VIEW", "grid", 0), 1);
    EXPECT_EQ(ini.GetString("View", "callsign", ""), "N123 AB");
    EXPECT_EQ(ini.GetString("cessna 182", "CruiseSpeed", ""), "140");
    EXPECT_EQ(ini.GetString("View", "cruiseSpeed", "none"), "none")
        << "keys belong to their section";
    EXPECT_EQ(ini.GetString("Plan", "lastCraft", "fallback"), "fallback");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"View", "Cessna 182"}));
}

TEST(ProfileFile, ReadsTheLeadingIntegerOrTheDefault) {
    struct Case {
        const char* value;
        int expected;
    };
    // Reading stops at the first character that is no digit, so "5.9" gives 5. Without any digit
    // the default 99 comes back, and a value outside the range of int is clamped to the nearest
    // limit instead of wrapping.
    for (const auto& [value, expected] :
         {Case{"12", 12}, Case{"7abc", 7}, Case{"-5", -5}, Case{"+3", 3}, Case{"abc", 99},
          Case{"", 99}, Case{"-", 99}, Case{"5.9", 5}, Case{"99999999999", INT_MAX},
          Case{"-99999999999", INT_MIN}}) {
        TempDir dir;
        dir.Write("kiv.ini", std::string("[View]\nlinkUpdateTime=") + value + "\n");
        EXPECT_EQ(ProfileFile(dir.File("kiv.ini")).GetInt("View", "linkUpdateTime", 99), expected)
            << '"' << value << '"';
    }
}

TEST(ProfileFile, AWriteChangesOneKeyAndKeepsEveryOtherLine) {
    TempDir dir;
    dir.Write("kiv.ini", kIni);
    ProfileFile ini(dir.File("kiv.ini"));
    ASSERT_TRUE(ini.WriteInt("VIEW", "grid", 0));
    // Only the Grid line is rebuilt: it loses its padding but keeps the file's own spelling, not
    // the "grid" of the call. The other lines keep their text, spaces and quotes included, while
    // their line ends become CR LF.
    EXPECT_EQ(dir.Read("kiv.ini"), "; Kiv settings\r\n"
                                   "[View]\r\n"
                                   "flatWorld=0\r\n"
                                   "Grid=0\r\n"
                                   "callsign = \"N123 AB\"\r\n"
                                   "\r\n"
                                   "[Cessna 182]\r\n"
                                   "cruiseSpeed=140\r\n");
    EXPECT_EQ(ProfileFile(dir.File("kiv.ini")).GetInt("View", "grid", 1), 0);
}

TEST(ProfileFile, NewKeysGoAtTheEndOfTheirSectionAndNewSectionsAtTheEnd) {
    TempDir dir;
    dir.Write("kiv.ini", kIni);
    ProfileFile ini(dir.File("kiv.ini"));
    // The key goes after the last filled line of [View], before the blank line that parts it from
    // the next section.
    ASSERT_TRUE(ini.WriteString("view", "lastSceneryList", "Kiv.lst"));
    // No [Plan] exists yet, so its header is appended too, without a blank line before it.
    ASSERT_TRUE(ini.WriteString("Plan", "lastCraft", "Cessna 182"));
    EXPECT_EQ(dir.Read("kiv.ini"), "; Kiv settings\r\n"
                                   "[View]\r\n"
                                   "flatWorld=0\r\n"
                                   "  Grid = 1  \r\n"
                                   "callsign = \"N123 AB\"\r\n"
                                   "lastSceneryList=Kiv.lst\r\n"
                                   "\r\n"
                                   "[Cessna 182]\r\n"
                                   "cruiseSpeed=140\r\n"
                                   "[Plan]\r\n"
                                   "lastCraft=Cessna 182\r\n");
}

TEST(ProfileFile, StartsAMissingFileAndDeletesKeys) {
    TempDir dir;
    ProfileFile ini(dir.File("kiv.ini"));
    // A missing file is no error when reading; the default is returned.
    EXPECT_EQ(ini.GetInt("View", "vor", 1), 1);
    ASSERT_TRUE(ini.WriteInt("View", "vor", 0));
    ASSERT_TRUE(ini.WriteInt("View", "ndb", 1));
    ASSERT_TRUE(ini.DeleteKey("view", "VOR"));
    EXPECT_EQ(dir.Read("kiv.ini"), "[View]\r\nndb=1\r\n");
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(ini.DeleteKey("View", "absent"));
}

TEST(ProfileFile, AFailedWriteChangesNothing) {
    TempDir dir;
    // The parent folder does not exist, so the file cannot be created.
    ProfileFile ini(dir.File("no-such-folder/kiv.ini"));
    EXPECT_FALSE(ini.WriteInt("View", "grid", 0));
    // The value must not stay in memory either, or later reads would disagree with the disk.
    EXPECT_FALSE(ini.HasKey("View", "grid"));
}

TEST(ProfileFile, ABatchOfWritesReachesTheFileOnce) {
    TempDir dir;
    dir.Write("kiv.ini", kIni);
    ProfileFile ini(dir.File("kiv.ini"));
    ini.BeginUpdate();
    ASSERT_TRUE(ini.WriteInt("View", "grid", 0));
    // Batches nest, so a function that opens its own batch can be called inside another one.
    ini.BeginUpdate();
    ASSERT_TRUE(ini.WriteString("Plan", "lastCraft", "MD 11"));
    // This end closes only the inner batch and writes nothing yet.
    EXPECT_TRUE(ini.EndUpdate());
    EXPECT_EQ(ini.GetString("plan", "lastcraft", ""), "MD 11") << "reads see the batch";
    EXPECT_EQ(dir.Read("kiv.ini"), kIni) << "the file waits for the outermost end";
    EXPECT_TRUE(ini.EndUpdate());
    EXPECT_EQ(ProfileFile(dir.File("kiv.ini")).GetInt("View", "grid", 1), 0);
    EXPECT_EQ(ProfileFile(dir.File("kiv.ini")).GetString("Plan", "lastCraft", ""), "MD 11");
    EXPECT_TRUE(ini.EndUpdate()) << "an end without a beginning does nothing";
}

TEST(ProfileFile, AFailedBatchDropsAllOfIt) {
    TempDir dir;
    ProfileFile ini(dir.File("no-such-folder/kiv.ini"));
    ini.BeginUpdate();
    // Inside a batch a write reports success before the disk is tried. The failure shows only in
    // the result of the outermost EndUpdate, which callers therefore have to check.
    EXPECT_TRUE(ini.WriteInt("View", "grid", 0));
    EXPECT_TRUE(ini.HasKey("View", "grid"));
    EXPECT_FALSE(ini.EndUpdate());
    EXPECT_FALSE(ini.HasKey("View", "grid"));
}

} // namespace
} // namespace kiv
