/*
 * Runs the XML reader and writer of the procedure store against real files in a temporary folder.
 * A load ends in one of three ways: Parsed, Failed with a message naming the file and line, or
 * NotOpened without a word. A failure leaves the store as it was, even if airports before the
 * error were complete, while an unknown element ends the reading early yet counts as Parsed. The
 * later tests write the store out and read it back, going from Windows-1252 in memory to UTF-8 in
 * the file and back again.
 */
#include "procedures/DpStarDb.h"
#include "support/ProcedureFixtures.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Airport;
using test::Procedure;
using test::TempDir;

// gtest makes a new fixture for each test, so folder, notifier and store start empty. Within one
// test they are shared: a second Load adds to the same store and message list.
class DpStarXml : public ::testing::Test {
protected:
    XmlLoad Load(std::string_view contents, std::string_view name = "procedures.xml") {
        home.Write(name, contents);
        return db.LoadXml(home.File(name), notifier);
    }
    // Keeps the texts alone, so that a whole list can be compared at once; the icons are left out.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& message : notifier.messages) texts.push_back(message.text);
        return texts;
    }

    TempDir home;
    RecordingNotifier notifier;
    CDpStarDb db;
};

TEST_F(DpStarXml, ReadsAirportsProceduresAndWaypoints) {
    ASSERT_EQ(
        Load("<?xml version=\"1.0\"?>\r\n"
             "<DPs-STARs>\r\n"
             " <Airport icao=\"KSEA\">\r\n"
             "  <DP name=\"SUMMA1\">\r\n"
             "   <Waypoint name=\"SEA\" lat=\"47.435\" lon=\"-122.31\"/>\r\n"
             "   <Waypoint name=\"SUMMA\" lat=\" 47.7\" lon=\"-122.5xyz\"/>\r\n"
             "  </DP>\r\n"
             "  <STAR name=\"GLASR2\"><Waypoint name=\"GLASR\" lat=\"48\" lon=\"-121\"/></STAR>\r\n"
             " </Airport>\r\n"
             "</DPs-STARs>\r\n"),
        XmlLoad::Parsed);
    ASSERT_EQ(db.airports.size(), 1u);
    const CDpStarAirport& ksea = db.airports[0];
    EXPECT_EQ(ksea.icao, "KSEA");
    ASSERT_EQ(ksea.dps.items.size(), 1u);
    const auto& dp = ksea.dps.items[0];
    EXPECT_EQ(dp.name, "SUMMA1");
    ASSERT_EQ(dp.waypoints.items.size(), 2u);
    EXPECT_EQ(dp.waypoints.items[0].name, "SEA");
    EXPECT_DOUBLE_EQ(dp.waypoints.items[0].lat, 47.435);
    EXPECT_DOUBLE_EQ(dp.waypoints.items[0].lon, -122.31);
    EXPECT_DOUBLE_EQ(dp.waypoints.items[1].lat, 47.7) << "read as %lf reads";
    // The number ends at the first character that does not fit, so "-122.5xyz" gives -122.5.
    EXPECT_DOUBLE_EQ(dp.waypoints.items[1].lon, -122.5);
    ASSERT_EQ(ksea.stars.items.size(), 1u);
    EXPECT_EQ(ksea.stars.items[0].waypoints.items[0].name, "GLASR");
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DpStarXml, TakesAttributesByPositionAndMissingOnesAsEmpty) {
    ASSERT_EQ(Load("<DPs-STARs><Airport code=\"EGLL\"><DP>"
                   "<Waypoint lon=\"-0.5\" name=\"BIG\" lat=\"51.3\"/>"
                   "<Waypoint name=\"OCK\"/>"
                   "</DP></Airport></DPs-STARs>"),
              XmlLoad::Parsed);
    const CDpStarAirport* egll = db.FindAirport("EGLL");
    ASSERT_NE(egll, nullptr) << "the first attribute is the ICAO whatever its name";
    const CDpStarProcedure* dp = egll->FindDp("");
    ASSERT_NE(dp, nullptr) << "a DP without attributes is named \"\"";
    ASSERT_EQ(dp->waypoints.items.size(), 2u);
    // The order counts and not the names: lon="-0.5" comes first and becomes the name, name="BIG"
    // becomes the latitude and lat="51.3" the longitude.
    EXPECT_EQ(dp->waypoints.items[0].name, "-0.5");
    EXPECT_EQ(dp->waypoints.items[0].lat, 0) << "\"BIG\" is no number";
    EXPECT_DOUBLE_EQ(dp->waypoints.items[0].lon, 51.3);
    EXPECT_EQ(dp->waypoints.items[1].lat, 0);
    EXPECT_EQ(dp->waypoints.items[1].lon, 0);
}

TEST_F(DpStarXml, PassesOverAnyRootAndStrayProcedures) {
    ASSERT_EQ(Load("<Procedures>"
                   "<DP name=\"LOOSE\"><Waypoint name=\"A\" lat=\"1\" lon=\"1\"/></DP>"
                   "<Airport icao=\"LFPG\">"
                   "<Waypoint name=\"STRAY\" lat=\"1\" lon=\"1\"/>"
                   "<STAR name=\"S1\"><Waypoint name=\"B\" lat=\"2\" lon=\"2\"/></STAR>"
                   "</Airport>"
                   "</Procedures>"),
              XmlLoad::Parsed);
    ASSERT_EQ(db.airports.size(), 1u);
    EXPECT_TRUE(db.airports[0].dps.items.empty()) << "the DP outside an airport is dropped";
    ASSERT_EQ(db.airports[0].stars.items.size(), 1u);
    // S1 has its own waypoint B alone: STRAY, which sat directly under the airport, was not added
    // to it.
    EXPECT_EQ(db.airports[0].stars.items[0].waypoints.items.size(), 1u);
}

TEST_F(DpStarXml, AnUnknownElementEndsTheReadingButKeepsCompletedAirports) {
    ASSERT_EQ(
        Load("<DPs-STARs>"
             "<Airport icao=\"KSEA\"><DP name=\"A\"><Waypoint name=\"W\" lat=\"1\" "
             "lon=\"2\"/></DP></Airport>"
             "<Airport icao=\"KPDX\"><DP name=\"B\"><Waypoint name=\"W\" lat=\"1\" lon=\"2\"/></DP>"
             "<Note/>"
             "</Airport>"
             "<Airport icao=\"KBFI\"><DP name=\"C\"><Waypoint name=\"W\" lat=\"1\" "
             "lon=\"2\"/></DP></Airport>"
             "</DPs-STARs>"),
        XmlLoad::Parsed);
    // KSEA was closed before the Note element. KPDX was still open, so it is lost along with its
    // finished DP, and KBFI comes after the point where reading stopped.
    ASSERT_EQ(db.airports.size(), 1u);
    EXPECT_EQ(db.airports[0].icao, "KSEA");
    EXPECT_TRUE(notifier.messages.empty()) << "the file is well-formed";
}

TEST_F(DpStarXml, AFileThatDoesNotParseAddsNothingAndSaysWhere) {
    db.AddAirport(Airport("KSEA", {Procedure("KEEP", {})}));
    ASSERT_EQ(Load("<DPs-STARs>\n"
                   "<Airport icao=\"EGLL\"><DP name=\"A\"><Waypoint name=\"W\" lat=\"1\" "
                   "lon=\"2\"/></DP></Airport>\n"
                   "<Airport icao=\"LFPG\"></DP>\n"
                   "</DPs-STARs>\n",
                   "bad.xml"),
              XmlLoad::Failed);
    // The stray closing DP tag stands on the third line of the text. The message gives the file
    // name without its folder.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Error parsing file bad.xml\nmismatched tag at line 3\n"});
    ASSERT_EQ(db.airports.size(), 1u) << "the airport completed before the error is dropped too";
    EXPECT_NE(db.airports[0].FindDp("KEEP"), nullptr);
}

TEST_F(DpStarXml, AProcedureLongerThanAPlanIsRefusedAsItIsRead) {
    std::string text = "<DPs-STARs>\n<Airport icao=\"EGLL\"><DP name=\"LONG\">\n";
    for (size_t i = 0; i < 100000; ++i) text += "<Waypoint name=\"W\" lat=\"1\" lon=\"2\"/>\n";
    // Never reached: reading stops at the waypoint past the limit.
    text += "<<< not XML";
    ASSERT_EQ(Load(text, "long.xml"), XmlLoad::Failed);
    // Two lines come before the waypoints, so waypoint n is on line n + 2. The first one too many
    // is number kMaxProcedureWaypoints + 1, which gives line kMaxProcedureWaypoints + 3.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Error parsing file long.xml\nToo many nav-aids "
                                       "in plan at line " +
                                       std::to_string(kMaxProcedureWaypoints + 3) + "\n"});
    EXPECT_TRUE(db.airports.empty());

    // A procedure as long as a plan holds is read.
    text = "<DPs-STARs>\n<Airport icao=\"EGLL\"><DP name=\"FULL\">\n";
    for (size_t i = 0; i < kMaxProcedureWaypoints; ++i)
        text += "<Waypoint name=\"W\" lat=\"1\" lon=\"2\"/>\n";
    text += "</DP></Airport></DPs-STARs>\n";
    ASSERT_EQ(Load(text, "full.xml"), XmlLoad::Parsed);
    ASSERT_EQ(db.airports.size(), 1u);
    EXPECT_EQ(db.airports[0].FindDp("FULL")->waypoints.items.size(), kMaxProcedureWaypoints);
}

TEST_F(DpStarXml, TheLastBlockIsAlwaysFlaggedSoATruncatedFileFails) {
    // A document cut off right after a whole number of 512-byte blocks.
    std::string text = "<DPs-STARs>\n<!--";
    // The opening is 16 characters and the ending 4, so 1004 x's make up 1024, two full blocks of
    // 512.
    text += std::string(1024 - text.size() - 4, 'x') + "-->\n";
    ASSERT_EQ(text.size(), 1024u);
    EXPECT_EQ(Load(text, "cut.xml"), XmlLoad::Failed);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Error parsing file cut.xml\nno element found at line 3\n"});

    notifier.messages.clear();
    // The first 1020 characters are all but the comment's ending, so this is the same text with
    // the root closed. At 1036 bytes it ends partway through a third block.
    EXPECT_EQ(Load(text.substr(0, 1020) + "-->\n" + "</DPs-STARs>", "whole.xml"), XmlLoad::Parsed);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DpStarXml, AMissingFileIsPassedOverSilently) {
    // Calls LoadXml directly, since Load would create the file.
    EXPECT_EQ(db.LoadXml(home.File("none.xml"), notifier), XmlLoad::NotOpened);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_TRUE(db.airports.empty());
}

TEST_F(DpStarXml, WritesTheFileLineByLine) {
    db.AddAirport(
        Airport("KSEA", {Procedure("SUMMA1", {{"SEA", 47.435, -122.31}})},
                {Procedure("GLASR2", {{"GLASR", 48, -121.5}, {"SEA", 47.435, -122.31}})}));
    db.AddAirport(Airport("EGLL", {}));
    ASSERT_TRUE(db.WriteXml(home.File("out.xml")));
    // Compared byte for byte: lines end in CR LF, coordinates have six decimals, DPs come before
    // STARs as the DTD declares, and an airport without procedures still gets its opening and
    // closing tags.
    EXPECT_EQ(home.Read("out.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
              "<!DOCTYPE DPs-STARs [\r\n"
              "<!ELEMENT DPs-STARs (Airport*)>\r\n"
              "<!ELEMENT Airport (DP*,STAR*)>\r\n"
              "<!ATTLIST Airport icao CDATA #REQUIRED>\r\n"
              "<!ELEMENT DP (Waypoint+)>\r\n"
              "<!ATTLIST DP name CDATA #REQUIRED>\r\n"
              "<!ELEMENT STAR (Waypoint+)>\r\n"
              "<!ATTLIST STAR name CDATA #REQUIRED>\r\n"
              "<!ELEMENT Waypoint EMPTY>\r\n"
              "<!ATTLIST Waypoint name CDATA #REQUIRED lat CDATA #REQUIRED lon CDATA #REQUIRED>\r\n"
              "]>\r\n"
              "<DPs-STARs>\r\n"
              "\t<Airport icao=\"KSEA\">\r\n"
              "\t\t<DP name=\"SUMMA1\">\r\n"
              "\t\t\t<Waypoint name=\"SEA\" lat=\"47.435000\" lon=\"-122.310000\"/>\r\n"
              "\t\t</DP>\r\n"
              "\t\t<STAR name=\"GLASR2\">\r\n"
              "\t\t\t<Waypoint name=\"GLASR\" lat=\"48.000000\" lon=\"-121.500000\"/>\r\n"
              "\t\t\t<Waypoint name=\"SEA\" lat=\"47.435000\" lon=\"-122.310000\"/>\r\n"
              "\t\t</STAR>\r\n"
              "\t</Airport>\r\n"
              "\t<Airport icao=\"EGLL\">\r\n"
              "\t</Airport>\r\n"
              "</DPs-STARs>\r\n");
}

TEST_F(DpStarXml, WhatIsWrittenReadsBackTheSame) {
    // XML's special characters, a line end and a Windows-1252 letter.
    const std::string odd = "R&D <\"1\"> 'x'\n\xE9";
    // The file holds six decimals, so these coordinates come back without loss.
    db.AddAirport(Airport(odd, {Procedure(odd, {{odd, -33.123456, 151.654321}})},
                          {Procedure("S", {{"W", 0, 0}})}));
    ASSERT_TRUE(db.WriteXml(home.File("out.xml")));
    const std::string text = home.Read("out.xml");
    // The line end must be written as a character reference, because an XML parser turns a bare
    // one inside an attribute into a space. Byte E9 is U+00E9, which is C3 A9 in UTF-8.
    EXPECT_NE(text.find("icao=\"R&amp;D &lt;&quot;1&quot;&gt; &apos;x&apos;&#10;\xC3\xA9\">"),
              std::string::npos)
        << text;

    // A separate store, because loading into db would merge the airport into the one already there
    // and prove little.
    CDpStarDb back;
    ASSERT_EQ(back.LoadXml(home.File("out.xml"), notifier), XmlLoad::Parsed);
    ASSERT_EQ(back.airports.size(), 1u);
    EXPECT_EQ(back.airports[0].icao, odd);
    const CDpStarWaypoint& waypoint = back.airports[0].dps.items.at(0).waypoints.items.at(0);
    EXPECT_EQ(back.airports[0].dps.items[0].name, odd);
    EXPECT_EQ(waypoint.name, odd);
    EXPECT_DOUBLE_EQ(waypoint.lat, -33.123456);
    EXPECT_DOUBLE_EQ(waypoint.lon, 151.654321);
    EXPECT_EQ(back.airports[0].stars.items.size(), 1u);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DpStarXml, UnicodeNamesArriveAsWindows1252) {
    ASSERT_EQ(Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPs-STARs>"
                   "<Airport icao=\"LOWW\"><DP name=\"K\xC3\xB6nig \xE2\x82\xAC \xCE\xA9\">"
                   "<Waypoint name=\"A\" lat=\"1\" lon=\"1\"/></DP></Airport></DPs-STARs>"),
              XmlLoad::Parsed);
    ASSERT_EQ(db.airports.size(), 1u);
    // C3 B6 is U+00F6 and becomes byte F6; E2 82 AC is the euro sign and becomes 80. A character
    // without a Windows-1252 byte turns into a question mark.
    EXPECT_EQ(db.airports[0].dps.items.at(0).name, "K\xF6nig \x80 ?")
        << "omega has no Windows-1252 byte";
}

TEST_F(DpStarXml, AFileThatCannotBeCreatedIsNotWritten) {
    db.AddAirport(Airport("KSEA", {}));
    // The folder does not exist, and the writer reports failure instead of making it.
    EXPECT_FALSE(db.WriteXml(home.File("missing-folder/out.xml")));
    EXPECT_FALSE(std::filesystem::exists(home.File("missing-folder")));
}

} // namespace
} // namespace kiv
