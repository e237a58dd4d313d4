/*
 * Checks how ReadViewSettings, SaveOptions and WriteStartWithLastList carry settings between
 * kiv.ini and memory. Reading fills the ViewOptions passed in and returns the remaining settings
 * as a ViewSettings; saving takes both halves back together with the ProfileFile. After a save the
 * tests mostly open a second ProfileFile on the same path, so that they compare what is on disk
 * and not what the first object remembers. The last test looks at the first object on purpose, to
 * see what a failed save leaves in it.
 */
#include "settings/ViewSettingsStore.h"

#include "support/SavedViewKeys.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::kSavedViewKeys;
using test::TempDir;

TEST(ViewSettingsStore, SavingIntoAFreshFileWritesEveryKeyWithItsDefault) {
    TempDir home;
    ProfileFile ini(home.File("kiv.ini"));
    ViewOptions options;
    const ViewSettings settings = ReadViewSettings(ini, options);
    ASSERT_TRUE(SaveOptions(options, settings, ini));

    const ProfileFile reread(home.File("kiv.ini"));
    for (const auto& [key, text] : kSavedViewKeys) {
        EXPECT_TRUE(reread.HasKey("View", key)) << key;
        // The fallback "?" tells a missing key from an empty value, which matters for callsign,
        // whose default text is empty.
        EXPECT_EQ(reread.GetString("View", key, "?"), text) << key;
    }
    // Written at once or by the list loader, never by Save Options.
    for (const char* key : {"startWithLastList", "lastSceneryList", "startWithLastView"})
        EXPECT_FALSE(reread.HasKey("View", key)) << key;
    // The raw text is searched too, because GetString would not show the CR LF line end.
    EXPECT_NE(home.Read("kiv.ini").find("idealDist=149.000000\r\n"), std::string::npos);
}

TEST(ViewSettingsStore, ChangedSettingsComeBackAndOtherLinesStay) {
    TempDir home;
    // The file spells the key VOR while the code asks for vor, so this also covers lookups that
    // ignore case. The comment, the [Plan] section and the extra key stand for lines that a save
    // must leave alone.
    home.Write("kiv.ini", "; mine\r\n[Plan]\r\nlastCraft=MD 11\r\n[View]\r\nVOR=1\r\nextra=7\r\n");
    ProfileFile ini(home.File("kiv.ini"));
    ViewOptions options;
    ViewSettings settings = ReadViewSettings(ini, options);
    options.vor = false;
    options.ils = true;
    options.flightTrackDensity = 600;
    options.planDataOnly = true; // not kept
    // 222.25 and 0.5 are exact both in binary and in six decimals, so they come back without
    // rounding.
    settings.autoRoute.idealDist = 222.25;
    settings.autoRoute.planNDB = true;
    settings.link.linkUpdateTime = 0.5;
    settings.link.callsign = "KIV1";
    settings.link.link = false;
    ASSERT_TRUE(SaveOptions(options, settings, ini));

    const ProfileFile reread(home.File("kiv.ini"));
    EXPECT_EQ(reread.GetString("View", "vor", ""), "0");
    EXPECT_EQ(reread.GetString("View", "idealDist", ""), "222.250000");
    EXPECT_EQ(reread.GetString("View", "linkUpdateTime", ""), "0.500000");
    EXPECT_EQ(reread.GetString("Plan", "lastCraft", ""), "MD 11");
    EXPECT_EQ(reread.GetString("View", "extra", ""), "7");
    EXPECT_FALSE(reread.HasKey("View", "planDataOnly"));
    const std::string text = home.Read("kiv.ini");
    // rfind from position 0 can match only at the very start, so the comment must still be the
    // first line.
    EXPECT_EQ(text.rfind("; mine\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("VOR=0\r\n"), std::string::npos) << "the key keeps its spelling";

    ViewOptions back;
    const ViewSettings again = ReadViewSettings(reread, back);
    EXPECT_FALSE(back.vor);
    EXPECT_TRUE(back.ils);
    EXPECT_EQ(back.flightTrackDensity, 600);
    EXPECT_FALSE(back.planDataOnly);
    EXPECT_DOUBLE_EQ(again.autoRoute.idealDist, 222.25);
    EXPECT_TRUE(again.autoRoute.planNDB);
    EXPECT_DOUBLE_EQ(again.link.linkUpdateTime, 0.5);
    EXPECT_EQ(again.link.callsign, "KIV1");
    EXPECT_FALSE(again.link.link);
}

TEST(ViewSettingsStore, TheStartListKeysAreReadAndWrittenTogether) {
    TempDir home;
    // The name has 304 characters and reading keeps the first 255, all of them 'x': the ".lst" at
    // the end is cut off.
    const std::string longName = std::string(300, 'x') + ".lst";
    home.Write("kiv.ini", "[View]\r\nstartWithLastList=1\r\nlastSceneryList=" + longName + "\r\n");
    ProfileFile ini(home.File("kiv.ini"));
    ViewOptions options;
    ViewSettings settings = ReadViewSettings(ini, options);
    EXPECT_TRUE(settings.startWithLastList);
    EXPECT_EQ(settings.lastSceneryList, longName.substr(0, 255));

    settings.startWithLastList = false;
    settings.lastSceneryList = "Europe.lst";
    ASSERT_TRUE(WriteStartWithLastList(settings, ini));
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("View", "startWithLastList", ""), "0");
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("View", "lastSceneryList", ""),
              "Europe.lst");

    // No list remembered: the last list's key stays as it is.
    settings.startWithLastList = true;
    // With an empty name just the switch is written; writing the name as well would wipe out
    // Europe.lst.
    settings.lastSceneryList.clear();
    ASSERT_TRUE(WriteStartWithLastList(settings, ini));
    const ProfileFile reread(home.File("kiv.ini"));
    EXPECT_EQ(reread.GetString("View", "startWithLastList", ""), "1");
    EXPECT_EQ(reread.GetString("View", "lastSceneryList", ""), "Europe.lst");
}

TEST(ViewSettingsStore, AFileThatCannotBeWrittenIsReported) {
    TempDir home;
    // The folder does not exist, so reading yields defaults while writing fails.
    ProfileFile ini(home.File("missing-folder/kiv.ini"));
    ViewOptions options;
    const ViewSettings settings = ReadViewSettings(ini, options);
    EXPECT_FALSE(SaveOptions(options, settings, ini));
    // This asks the object that failed to save: the new values must not stay in its memory either.
    EXPECT_FALSE(ini.HasKey("View", "vor")) << "nothing half-written is kept";
    EXPECT_FALSE(WriteStartWithLastList(settings, ini));
}

} // namespace
} // namespace kiv
