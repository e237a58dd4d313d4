/*
 * Checks that link settings survive the trip through the ini file and that bad values are replaced
 * or limited. Each file test writes text into a fresh temporary folder, reads it through a
 * ProfileFile and compares the resulting LinkSettings. The write test goes the other way too,
 * comparing the file byte for byte before reading it back. The last test applies the same limits
 * to a struct that never came from a file.
 */
#include "link/LinkSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

// Compares field by field with EXPECT, so one run reports each field that differs. A field added
// to LinkSettings must be added here too, or the round trip below passes without looking at it.
void ExpectSame(const LinkSettings& a, const LinkSettings& b) {
    EXPECT_EQ(a.link, b.link);
    EXPECT_EQ(a.linkUpdateTime, b.linkUpdateTime);
    EXPECT_EQ(a.linkFlyUpdateTime, b.linkFlyUpdateTime);
    EXPECT_EQ(a.linkFlyMaster, b.linkFlyMaster);
    EXPECT_EQ(a.linkFlySetMode, b.linkFlySetMode);
    EXPECT_EQ(a.linkFlySetValue, b.linkFlySetValue);
    EXPECT_EQ(a.linkFlyAltMode, b.linkFlyAltMode);
    EXPECT_EQ(a.linkFlyAltValue, b.linkFlyAltValue);
    EXPECT_EQ(a.enableNetwork, b.enableNetwork);
    EXPECT_EQ(a.showAiAircraft, b.showAiAircraft);
    EXPECT_EQ(a.callsign, b.callsign);
    EXPECT_EQ(a.networkAddress, b.networkAddress);
    EXPECT_EQ(a.networkPort, b.networkPort);
}

TEST(LinkSettings, AnEmptyFileGivesEveryDefault) {
    TempDir folder;
    const LinkSettings read = ReadLinkSettings(ProfileFile(folder.File("kiv.ini")));
    EXPECT_TRUE(read.link);
    EXPECT_EQ(read.linkUpdateTime, 5);
    EXPECT_EQ(read.linkFlyUpdateTime, 5);
    EXPECT_TRUE(read.linkFlyMaster && read.linkFlySetMode && read.linkFlySetValue &&
                read.linkFlyAltMode && read.linkFlyAltValue);
    EXPECT_FALSE(read.enableNetwork);
    EXPECT_TRUE(read.showAiAircraft);
    EXPECT_EQ(read.callsign, "");
    EXPECT_EQ(read.networkAddress, "255.255.255.255");
    EXPECT_EQ(read.networkPort, 47747);
}

TEST(LinkSettings, WrittenAsTheFileKeepsThemAndReadBack) {
    TempDir folder;
    folder.Write("kiv.ini", "; mine\r\n[View]\r\nzoomLevel=3\r\n");
    // Values are chosen to differ from the defaults, so a key that was not stored would show on
    // reading back; linkFlySetMode and linkFlyAltValue keep their default of true and appear as 1.
    LinkSettings chosen;
    chosen.link = false;
    chosen.linkUpdateTime = 2.5;
    chosen.linkFlyUpdateTime = 0;
    chosen.linkFlyMaster = false;
    chosen.linkFlySetValue = false;
    chosen.linkFlyAltMode = false;
    chosen.enableNetwork = true;
    chosen.showAiAircraft = false;
    chosen.callsign = "D-EKIV";
    chosen.networkAddress = "192.168.1.255";
    chosen.networkPort = 50000;
    ProfileFile profile(folder.File("kiv.ini"));
    ASSERT_TRUE(WriteLinkSettings(chosen, profile));

    // The new keys join the existing [View] section after zoomLevel, and the comment line and the
    // old key stay untouched. Times are stored with six decimals, so 2.5 becomes 2.500000.
    EXPECT_EQ(folder.Read("kiv.ini"),
              "; mine\r\n[View]\r\nzoomLevel=3\r\nLink=0\r\nlinkUpdateTime=2.500000\r\n"
              "linkFlyUpdateTime=0.000000\r\nlinkFlyMaster=0\r\nlinkFlySetMode=1\r\n"
              "linkFlySetValue=0\r\nlinkFlyAltMode=0\r\nlinkFlyAltValue=1\r\n"
              "enableNetwork=1\r\nshowAiAircraft=0\r\ncallsign=D-EKIV\r\n"
              "networkAddress=192.168.1.255\r\nnetworkPort=50000\r\n");
    // A new ProfileFile on the same path does the reading, so the comparison rests on what was
    // stored rather than on the object that wrote it.
    ExpectSame(ReadLinkSettings(ProfileFile(folder.File("kiv.ini"))), chosen);

    // Link was stored as 0 above, so finding Link=1 proves the write. enableNetwork stands for the
    // other keys, which have to keep their values.
    ASSERT_TRUE(WriteLinkState(true, profile));
    const std::string text = folder.Read("kiv.ini");
    EXPECT_NE(text.find("\r\nLink=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nenableNetwork=1\r\n"), std::string::npos) << "only Link changes";
}

TEST(LinkSettings, ValuesOutsideTheirRangesAreBroughtBack) {
    struct Case {
        const char* line;
        void (*check)(const LinkSettings&);
    };
    // Times without a usable number, such as abc, an empty value or nan, fall back to the default
    // 5, while real numbers are limited to 0 to 3600. Text after a number is ignored, so 0.25s
    // reads as 0.25. A bad port returns to the default instead of the nearest limit: 70000 gives
    // 47747. The callsign keeps 29 characters, here 26 letters and 012.
    const Case cases[] = {
        {"linkUpdateTime=abc", [](const LinkSettings& s) { EXPECT_EQ(s.linkUpdateTime, 5); }},
        {"linkUpdateTime=", [](const LinkSettings& s) { EXPECT_EQ(s.linkUpdateTime, 5); }},
        {"linkUpdateTime=-3", [](const LinkSettings& s) { EXPECT_EQ(s.linkUpdateTime, 0); }},
        {"linkUpdateTime=1e12", [](const LinkSettings& s) { EXPECT_EQ(s.linkUpdateTime, 3600); }},
        {"linkUpdateTime=nan", [](const LinkSettings& s) { EXPECT_EQ(s.linkUpdateTime, 5); }},
        {"linkFlyUpdateTime=0.25s",
         [](const LinkSettings& s) { EXPECT_EQ(s.linkFlyUpdateTime, 0.25); }},
        {"Link=2", [](const LinkSettings& s) { EXPECT_TRUE(s.link); }},
        {"showAiAircraft=0", [](const LinkSettings& s) { EXPECT_FALSE(s.showAiAircraft); }},
        {"showAiAircraft=no", [](const LinkSettings& s) { EXPECT_TRUE(s.showAiAircraft); }},
        {"callsign=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
         [](const LinkSettings& s) { EXPECT_EQ(s.callsign, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012"); }},
        {"networkPort=0", [](const LinkSettings& s) { EXPECT_EQ(s.networkPort, 47747); }},
        {"networkPort=70000", [](const LinkSettings& s) { EXPECT_EQ(s.networkPort, 47747); }},
        {"networkPort=x", [](const LinkSettings& s) { EXPECT_EQ(s.networkPort, 47747); }},
        {"networkPort=47800", [](const LinkSettings& s) { EXPECT_EQ(s.networkPort, 47800); }},
        {"networkAddress=",
         [](const LinkSettings& s) { EXPECT_EQ(s.networkAddress, "255.255.255.255"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir folder;
        // The section is spelled [view] here and [View] in the write test, so its name has to
        // match whatever the case. Lines ending in a bare newline must be read as well.
        folder.Write("kiv.ini", std::string("[view]\n") + c.line + "\n");
        c.check(ReadLinkSettings(ProfileFile(folder.File("kiv.ini"))));
    }
}

// Same limits as for the file, reached without any text: -1 rises to 0, 99999 drops to 3600, 40
// characters are cut to 29, and an empty address or port 0 takes the default.
TEST(LinkSettings, SanitizedBringsAHandedOverValueIntoRange) {
    LinkSettings given;
    given.linkUpdateTime = -1;
    given.linkFlyUpdateTime = 99999;
    given.callsign = std::string(40, 'C');
    given.networkAddress.clear();
    given.networkPort = 0;
    const LinkSettings sane = Sanitized(given);
    EXPECT_EQ(sane.linkUpdateTime, 0);
    EXPECT_EQ(sane.linkFlyUpdateTime, 3600);
    EXPECT_EQ(sane.callsign, std::string(29, 'C'));
    EXPECT_EQ(sane.networkAddress, "255.255.255.255");
    EXPECT_EQ(sane.networkPort, 47747);
}

} // namespace
} // namespace kiv
