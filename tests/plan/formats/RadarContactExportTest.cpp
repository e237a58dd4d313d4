/*
 * Feeds small route tables to the Radar Contact export and checks the text it writes, either whole
 * against a golden file or by looking for single lines. The fixture supplies the navaid records,
 * the table, the notifier and a home folder. Rows are added first, then Export writes and reads
 * back the plan, so each test sees the bytes on disk. Briefing, refusal and status behaviour is
 * checked through the files left in the folder and the messages the notifier collected. The date,
 * runway number, quote and folder helpers are tested on their own at the end.
 */
#include "plan/formats/RadarContactExport.h"

#include "export/GoldenFile.h"
#include "plan/formats/FsPlanFixture.h"
#include "plan/formats/FsPlanTexts.h"

#include <clocale>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

// std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
// Nothing derives the weekday from the date: the caller must pass the matching one, with Sunday as
// 0.
std::tm Time(int year, int month, int day, int weekday, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_wday = weekday;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

class RadarContactExportTest : public FsPlanFixture {
protected:
    // KSEA, a TOC, the SEA VOR, GPS fix 1, a BOD, KPDX.
    void SeattleToPortlandRcTable() {
        AddRow(ksea, 400.26);
        AddPseudoRow(kTopOfClimbRow, 47.4, -122.3, 9000);
        AddRow(sea, 9000, 201.6);
        AddRow(fix, 9000, 177.4);
        AddPseudoRow(kBeginDescentRow, 45.8, -122.55, 9000);
        AddRow(kpdx, 29.5, 180, 121.4);
    }
    // The fixed time keeps the output comparable with a golden file. A failed export is reported
    // with the collected messages, but reading goes on. The base name KSEA-KPDX also names the
    // briefing file that the briefing tests look for.
    std::string Export(const RadarContactBriefing& briefing = {}) {
        const std::string path = home.File("KSEA-KPDX.apl");
        EXPECT_TRUE(ExportRadarContact(doc, table, path, Time(2026, 12, 22, 2, 14, 5, 9), briefing,
                                       notifier))
            << MessagesText();
        return home.Read("KSEA-KPDX.apl");
    }
};

TEST_F(RadarContactExportTest, WritesThePlanCheckpointsAndBothEndsOfEveryRunway) {
    SeattleToPortlandRcTable();
    EXPECT_EQ(Export(), Golden("rc/seattle-portland.apl"));
    EXPECT_TRUE(notifier.messages.empty());
    // An ASSERT, because the next lines index both entries. Their order matters too: progress
    // first, then the return to "Ready".
    ASSERT_EQ(notifier.statuses.size(), 2u);
    EXPECT_EQ(notifier.statuses[0], kRadarContactStatusText);
    EXPECT_EQ(notifier.statuses[1], "Ready");
}

TEST_F(RadarContactExportTest, TwoAirportsHoldAtTheDepartureWithoutCheckpoints) {
    AddRow(kttd, 36);
    AddRow(kpdx, 29.5, 250, 7.2);
    const std::string text = Export();
    EXPECT_NE(text.find("HOLD_ID = \"KTTD\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    number_of_checkpoints = 0\r\n"), std::string::npos);
    // The count line above does not match this search, since "checkpoints" has an s where the
    // numbered keys have an underscore.
    EXPECT_EQ(text.find("checkpoint_"), std::string::npos);
    // The 7.2 of the last row becomes 7 nm, and 36 ft is less than one hundred feet, hence FL0.
    EXPECT_NE(text.find("Portland-Troutdale to Portland Intl, 7 nm at FL0\""), std::string::npos);
    EXPECT_NE(text.find("    filed_altitude = 3\r\n"), std::string::npos); // 36 ft / 10
    // Neither the Seattle ATIS nor the one 60 km north of Portland is theirs.
    EXPECT_EQ(text.find("atis"), std::string::npos);
    EXPECT_EQ(text.find("d_runway"), std::string::npos); // Troutdale has none
    // Ends are numbered one after another across runways, so a fourth entry takes two runways. 210
    // is runway 21 with a 0 for no designator.
    EXPECT_NE(text.find("a_runway_4_id = 210\r\n"), std::string::npos);
    // These 8 characters are CR, LF and the six letters of RETURN, so no line end may follow the
    // last word.
    EXPECT_EQ(text.substr(text.size() - 8), "\r\nRETURN");
}

TEST_F(RadarContactExportTest, RunwayHeadingsAreMagneticAndTheOppositeEndTurnsRound) {
    // The variation of 3.5 degrees east (the SEA VOR's) moves to 4 before it counts.
    const int from = AddFull(NavaidType::Airport, 44.0, -120.0, 100, 0, "KAAA", "A", 0, 0, 0);
    const int to = AddFull(NavaidType::Airport, 44.5, -120.0, 100, 0, "KBBB", "B", 0, 0, 0);
    // A thousandth of a degree from KAAA but half a degree from KBBB, so it comes out under the
    // departure's d_runway keys.
    AddFull(NavaidType::Runway, 44.001, -120.001, 100, 0, "27L", "", 0, 271.0, 9000);
    doc.RebuildTypeIndexes();
    AddRow(from, 328);
    AddRow(to, 328, 0, 30);
    const std::string text = Export();
    // True heading 271 less 4 east gives 267, and the other end is 267 - 180 = 87. Its number is
    // 27 - 18 = 9, and L turns into R, which gives 93.
    for (const char* line : {"    d_runway_1_id = 271\r\n    d_runway_1_heading = 267\r\n",
                             "    d_runway_2_id = 93\r\n    d_runway_2_heading = 87\r\n",
                             "    d_runway_2_altitude = 328\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

TEST_F(RadarContactExportTest, ABriefingGoesToTheAdventureFolderWithThePlanAndBothAirports) {
    SeattleToPortlandRcTable();
    RadarContactBriefing briefing;
    briefing.folder = home.path();
    briefing.planText = [] { return std::string("From To\r\nKSEA KPDX\r\n"); };
    // Answers with the Portland text for every record but ksea, so a call for a row between the
    // airports would show up as an extra Portland section.
    briefing.detailsText = [&](int record) {
        return record == ksea ? std::string("Seattle\r\n Altitude: 400 ft\r\n")
                              : std::string("Portland\r\n");
    };
    // Longer-lived content from an earlier export: the exact comparison below fails if the
    // briefing is appended instead of replaced.
    home.Write("KSEA-KPDX.brf", "old briefing");
    Export(briefing);
    // The plan text comes first, then each airport's text with an empty line before it and another
    // after it, departure before destination.
    EXPECT_EQ(home.Read("KSEA-KPDX.brf"), "From To\r\nKSEA KPDX\r\n"
                                          "\r\nSeattle\r\n Altitude: 400 ft\r\n\r\n"
                                          "\r\nPortland\r\n\r\n");
}

TEST_F(RadarContactExportTest, ABriefingThatCannotBeWrittenIsSkippedQuietly) {
    SeattleToPortlandRcTable();
    RadarContactBriefing briefing;
    briefing.folder = home.File("missing/folder");
    briefing.planText = [] { return std::string("plan"); };
    // Export itself expects success, so this line also proves that a lost briefing does not fail
    // the plan export.
    Export(briefing);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_FALSE(FileExists(JoinPath(briefing.folder, "KSEA-KPDX.brf")));
}

TEST_F(RadarContactExportTest, RefusesWhatTheSimulatorExportRefuses) {
    // No ident, and a name with outer blanks and quotes. The expected message shows the name after
    // both have been stripped.
    const int unnamed =
        AddFull(NavaidType::Airport, -40, 100, 0, 0, "", " \"Nowhere\" Field ", 0, 0, 0);
    doc.RebuildTypeIndexes();
    struct Case {
        std::vector<int> rows;
        std::string message;
    };
    for (const auto& [rows, message] : {
             Case{{ksea}, kNeedTwoItemsText},
             Case{{ksea, sea}, kEndsNotAirportsText},
             Case{{unnamed, ksea}, "Export failed\n, No ICAO name found for Nowhere Field"},
         }) {
        // Without this the rows of earlier cases would stay in front, and the one-row case would
        // turn the next into a three-row plan.
        table.legs.clear();
        for (const int row : rows) AddRow(row, 9000);
        // Put back for each case so that the last check shows a refusal leaves an existing file
        // untouched.
        home.Write("out.apl", "old");
        notifier.messages.clear();
        EXPECT_FALSE(ExportRadarContact(doc, table, home.File("out.apl"),
                                        Time(2026, 1, 1, 4, 0, 0, 0), {}, notifier));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text, message);
        EXPECT_EQ(home.Read("out.apl"), "old");
    }
}

TEST(RadarContactDate, NamesDaysAndMonthsInEnglishWhateverTheLocale) {
    // Whichever of these the machine has; the names must not follow it.
    const char* previous = std::setlocale(LC_TIME, nullptr);
    // Copied, because a later setlocale call may overwrite the string that the returned pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_TIME, locale)) break;
    struct Case {
        std::tm time;
        const char* expected;
    };
    for (const auto& [time, expected] : {
             Case{Time(2026, 12, 22, 2, 14, 5, 9), "Tuesday December 22, 2026 at 14:05:09"},
             Case{Time(2004, 3, 1, 1, 0, 0, 0), "Monday March 01, 2004 at 00:00:00"},
             Case{Time(1999, 9, 5, 0, 23, 59, 59), "Sunday September 05, 1999 at 23:59:59"},
             Case{Time(2000, 1, 1, 6, 9, 8, 7), "Saturday January 01, 2000 at 09:08:07"},
         })
        EXPECT_EQ(RadarContactDate(time), expected);
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are EXPECTs, which let a failing run still reach this line.
    std::setlocale(LC_TIME, saved.c_str());
}

// The digit after the number is 1 for L, 2 for C, 3 for R and 0 for none. The opposite end lies 18
// away and swaps L with R: 16L is 161 and its other end 34R is 343. A leading zero is kept for the
// own end (09 gives 090) but is absent from the computed one (27L gives 93), and 18 turns into 36,
// not 0.
TEST(RadarContactRunwayId, NumbersBothEndsWithTheirDesignatorDigits) {
    struct Case {
        const char* ident;
        const char* own;
        const char* opposite;
    };
    for (const auto& [ident, own, opposite] : {
             Case{"27L", "271", "93"},
             Case{"27R", "273", "91"},
             Case{"36C", "362", "182"},
             Case{"09", "090", "270"},
             Case{" 18 ", "180", "360"},
             Case{"4", "40", "220"},
             Case{"16L", "161", "343"},
             Case{"01R", "013", "191"},
             Case{"", "0", "180"},
         }) {
        EXPECT_EQ(RadarContactRunwayId(ident), own) << ident;
        EXPECT_EQ(RadarContactOppositeRunwayId(ident), opposite) << ident;
    }
}

TEST(StripQuotes, TrimsBlanksAndDropsEveryQuote) {
    EXPECT_EQ(StripQuotes("  \"Seattle-Tacoma\" Intl  "), "Seattle-Tacoma Intl");
    EXPECT_EQ(StripQuotes("a\"b\"c"), "abc");
    EXPECT_EQ(StripQuotes("   "), "");
}

// The second folder wins when it is set, then the first. The last two do not count, so with only
// those the result is empty.
TEST(RadarContactBriefingFolder, Fs2002FirstThenFs2000) {
    EXPECT_EQ(RadarContactBriefingFolder({"/fs7", "/fs8", "/fs9", "/docs"}),
              "/fs8/flights/fs2kadv");
    EXPECT_EQ(RadarContactBriefingFolder({"/fs7", "", "/fs9", "/docs"}), "/fs7/adv/other");
    EXPECT_EQ(RadarContactBriefingFolder({"", "", "/fs9", "/docs"}), "");
}

} // namespace
} // namespace kiv::test
