/*
 * Covers the reading of plan files at two levels: a single waypoint line, and a whole text with
 * its header, names, cruise altitude and alternate. The line parser refuses by returning nothing,
 * while the file reader also reports one message that names the path and, for a bad line, its
 * number. The reader gets its text from memory, so the path passed along need not exist. A fixture
 * with a recording notifier lets the tests look at both the result and the messages.
 */
#include "plan/formats/FsPlanFile.h"

#include "plan/formats/FsPlanTexts.h"
#include "platform/CLocaleText.h"
#include "platform/Notifier.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kiv {
namespace {

TEST(ParseFsWaypointLine, ReadsBothLayoutsWithAndWithoutAltitude) {
    struct Case {
        const char* line;
        int number;
        const char* ident;
        char kind;
        double lat, lon, altitude;
    };
    // In the long layout the ident is the second field, and the region fields may be empty. The
    // type is kept as one letter, so "Intersection" reads as I. South and west turn the sum
    // negative: W122* 18.57' is -(122 + 18.57 / 60). A missing altitude and an unreadable one both
    // give 0, so the result does not tell them apart.
    for (const auto& c : {
             // FS2000 and FS2002: ident, type, position, altitude.
             Case{"waypoint.0=KSEA, A, N47* 26.98', W122* 18.57', +000429.00,", 0, "KSEA", 'A',
                  47 + 26.98 / 60, -(122 + 18.57 / 60), 429},
             Case{"waypoint.1=SEA, V, N47* 15.00', W122* 24.00'", 1, "SEA", 'V', 47.25, -122.4, 0},
             // FS2004, with the region fields around the ident.
             Case{"waypoint.2=K1, SEA, K1, SEA, V, N47* 15.00', W122* 24.00', +000000.00,", 2,
                  "SEA", 'V', 47.25, -122.4, 0},
             Case{"waypoint.3=, ADLER, , ADLER, Intersection, S46* 30.00', E12* 6.00'", 3, "ADLER",
                  'I', -46.5, 12.1, 0},
             Case{"waypoint.4=K1, KPDX, , KPDX, A, N45* 35.29', W122* 35.86', +000026.00,", 4,
                  "KPDX", 'A', 45 + 35.29 / 60, -(122 + 35.86 / 60), 26},
             // What the export writes for a waypoint known by a name with blanks.
             Case{"waypoint.5=OLD MILL, I, N45* 54.00', W122* 36.00', +000000.00,", 5, "OLD MILL",
                  'I', 45.9, -122.6, 0},
             // scanf reads words: no commas are needed, and blanks may be tabs.
             Case{"waypoint.6=LO N N46* 45.00', W122* 45.00'", 6, "LO", 'N', 46.75, -122.75, 0},
             Case{"waypoint.7=LO,\tN,\tN46*\t45.00',\tW122* 45.00',\t+12", 7, "LO", 'N', 46.75,
                  -122.75, 12},
             // A broken altitude leaves the waypoint without one.
             Case{"waypoint.8=LO, N, N46* 45.00', W122* 45.00', +abc,", 8, "LO", 'N', 46.75,
                  -122.75, 0},
             // Negative elevations come as "+-".
             Case{"waypoint.9=DEAD, A, N31* 30.00', E35* 30.00', +-01299.00,", 9, "DEAD", 'A', 31.5,
                  35.5, -1299},
         }) {
        const auto waypoint = ParseFsWaypointLine(c.line);
        // Stops the test here, since the checks below dereference the optional.
        ASSERT_TRUE(waypoint.has_value()) << c.line;
        EXPECT_EQ(waypoint->number, c.number) << c.line;
        EXPECT_EQ(waypoint->ident, c.ident) << c.line;
        EXPECT_EQ(waypoint->kind, c.kind) << c.line;
        EXPECT_NEAR(waypoint->latitude, c.lat, 1e-9) << c.line;
        EXPECT_NEAR(waypoint->longitude, c.lon, 1e-9) << c.line;
        EXPECT_DOUBLE_EQ(waypoint->altitude, c.altitude) << c.line;
    }
}

TEST(ParseFsWaypointLine, RefusesLinesInNoLayout) {
    // Position marks are required: a line without the star after the degrees or the minute sign
    // after the latitude is refused. The keyword must be in lower case and followed by a number
    // and an equals sign. 99999999999 does not fit a 32-bit int and must be refused, not wrapped
    // to some other waypoint number or degree count.
    for (const char* line : {
             "waypoint.1=SEA, V, Nxx* 15.00', W122* 24.00', +000000.00,",
             "waypoint.1=SEA, V, N47* 15.00', W122*",
             "waypoint.1=SEA, V, N47 15.00', W122* 24.00'",
             "waypoint.1=SEA, V, N47* 15.00 W122* 24.00'",
             "waypoint.1=SEA, V",
             "waypoint.1=",
             "waypoint.x=SEA, V, N47* 15.00', W122* 24.00'",
             "waypoint.1 SEA, V, N47* 15.00', W122* 24.00'",
             "waypoint.99999999999=SEA, V, N47* 15.00', W122* 24.00'",
             "waypoint.1=SEA, V, N99999999999* 15.00', W122* 24.00'",
             "waypoint.1=A, B, C, D, E, F, G, H",
             "Waypoint.1=SEA, V, N47* 15.00', W122* 24.00'",
         })
        EXPECT_FALSE(ParseFsWaypointLine(line).has_value()) << line;
}

class ReadFsPlanFileTest : public ::testing::Test {
protected:
    std::optional<FsPlanFile> Read(const std::string& text) {
        return ReadFsPlanFile(text, "/plans/x.pln", notifier);
    }
    RecordingNotifier notifier;
};

TEST_F(ReadFsPlanFileTest, TakesTheNamesTheCruiseAltitudeAndTheAlternate) {
    // The alternate's position comes before its name here, and the two lines fill the same
    // alternate: 47 + 31.80 / 60 = 47.53 and -(122 + 18.00 / 60) = -122.3.
    const auto plan = Read("[flightplan]\r\n"
                           "cruising_altitude=8000\r\n"
                           "cruising_altitude=11500.9\r\n"
                           "alternate_id=KBFI, N47* 31.80', W122* 18.00', +000021.00\r\n"
                           "departure_name=Seattle-Tacoma Intl\r\n"
                           "destination_name=   \r\n"
                           "alternate_name= Boeing Field\r\n");
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->cruiseAltitude, 11500); // the last line wins, truncated
    EXPECT_EQ(plan->departureName, "Seattle-Tacoma Intl");
    EXPECT_EQ(plan->destinationName, ""); // a blank name is no name
    // The blank after the equals sign stays; names are not trimmed at the front.
    EXPECT_EQ(plan->alternate.name, " Boeing Field");
    EXPECT_EQ(plan->alternate.ident, "KBFI");
    EXPECT_NEAR(plan->alternate.latitude, 47.53, 1e-12);
    EXPECT_NEAR(plan->alternate.longitude, -122.3, 1e-12);
    EXPECT_DOUBLE_EQ(plan->alternate.altitude, 21);
    EXPECT_TRUE(plan->waypoints.empty());
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ReadFsPlanFileTest, CutsLongNamesAndSkipsIncompleteAlternates) {
    const std::string name(60, 'n');
    // The names have 60 letters, more than any of the limits. The destination is cut at 47 and the
    // other two at 49, so the limits cannot be merged into one without changing results.
    const auto plan = Read("[flightplan]\n"
                           "departure_name=" +
                           name +
                           "\n"
                           "destination_name=" +
                           name +
                           "\n"
                           "alternate_name=" +
                           name +
                           "\n"
                           "alternate_id=KBFI, N47* 31.80', W122* 18.00'\n"
                           "cruising_altitude=high\n");
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->departureName, std::string(49, 'n'));
    EXPECT_EQ(plan->destinationName, std::string(47, 'n'));
    EXPECT_EQ(plan->alternate.name, std::string(49, 'n'));
    // The eight are the ident, a letter, degrees and minutes for each axis, and the altitude. With
    // the last one missing, even the ident that could be read is dropped.
    EXPECT_EQ(plan->alternate.ident, ""); // no altitude: not all eight fields
    // An unreadable cruise altitude stays unset rather than becoming 0, so a caller can tell that
    // the file gave none.
    EXPECT_FALSE(plan->cruiseAltitude.has_value());
}

TEST_F(ReadFsPlanFileTest, RefusesBadFilesWithAMessageThatSaysWhy) {
    const std::string path = "/plans/x.pln";
    const auto at = [&](const char* text, int line) {
        return FormatCLocale(text, path.c_str(), line);
    };
    const std::string good = "waypoint.0=KSEA, A, N47* 30.00', W122* 15.00', +000400.26,\n";
    struct Case {
        std::string text;
        std::string message;
    };
    // The header must be the very first line, in lower case and without a trailing blank. The PNG
    // case passes its length of 10, because the string would otherwise end at the first zero byte.
    // A waypoint line that cannot be parsed gives one message, and a line that parses but holds
    // impossible values gives another: 95 degrees of latitude, E or N on the wrong axis, or an
    // altitude of 1e300. A good line before or after the bad one does not save the file.
    for (const auto& [text, message] : {
             Case{"", FormatCLocale(kNotFsPlanText, path.c_str())},
             Case{"[FlightPlan]\n" + good, FormatCLocale(kNotFsPlanText, path.c_str())},
             Case{"\n[flightplan]\n" + good, FormatCLocale(kNotFsPlanText, path.c_str())},
             Case{"[flightplan] \n" + good, FormatCLocale(kNotFsPlanText, path.c_str())},
             Case{std::string("\x89PNG\r\n\x1a\n\0\0", 10),
                  FormatCLocale(kNotFsPlanText, path.c_str())},
             Case{"[flightplan]\n" + good + "description=" + std::string(2000, 'x') + "\n",
                  at(kFsLineTooLongText, 3)},
             Case{"[flightplan]\n" + std::string(2000, ' ') + good, at(kFsLineTooLongText, 2)},
             Case{"[flightplan]\n" + good + "waypoint.1=SEA, V, Nxx* 15.00', W122* 24.00',\n",
                  at(kFsBadWaypointText, 3)},
             Case{"[flightplan]\nwaypoint.1=SEA, V, N95* 0.00', W122* 24.00',\n" + good,
                  at(kFsBadPositionText, 2)},
             Case{"[flightplan]\nwaypoint.1=SEA, V, N45* 0.00', W181* 24.00',\n",
                  at(kFsBadPositionText, 2)},
             Case{"[flightplan]\nwaypoint.1=SEA, V, E45* 0.00', N122* 24.00',\n",
                  at(kFsBadPositionText, 2)},
             Case{"[flightplan]\nwaypoint.1=SEA, V, N45* 0.00', W122* 24.00', +1e300,\n",
                  at(kFsBadPositionText, 2)},
             Case{"[flightplan]\nalternate_id=KBFI, N47* 31.80', W222* 18.00', +000021.00\n",
                  at(kFsBadPositionText, 2)},
         }) {
        // The notifier is shared by all cases, so it is emptied to make the count below belong to
        // this one.
        notifier.messages.clear();
        EXPECT_FALSE(Read(text).has_value()) << text.substr(0, 80);
        ASSERT_EQ(notifier.messages.size(), 1u) << text.substr(0, 80);
        EXPECT_EQ(notifier.messages[0].text, message);
    }
}

TEST_F(ReadFsPlanFileTest, ALineOfExactlyTheLimitIsRead) {
    // "departure_name=" has 15 characters, so the name gets 1009 and the line comes to 1024. The
    // line end does not count towards the limit. The name is still cut to 49 afterwards.
    const std::string name(1024 - std::string("departure_name=").size(), 'n');
    const auto plan = Read("[flightplan]\ndeparture_name=" + name + "\n");
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->departureName, std::string(49, 'n'));
}

TEST_F(ReadFsPlanFileTest, OtherLinesAreSkippedAndAFileWithoutWaypointsHasNone) {
    // "waypoints=3" starts like a waypoint line but lacks the dot, so it is skipped as an unknown
    // key instead of failing the file. The same goes for the empty line, the second section and
    // the control characters.
    const auto plan = Read("[flightplan]\nAppVersionMajor=9\n\n[other]\nwaypoints=3\n"
                           "junk \x01\x02\n");
    ASSERT_TRUE(plan.has_value());
    EXPECT_TRUE(plan->waypoints.empty());
    EXPECT_TRUE(notifier.messages.empty());
}

} // namespace
} // namespace kiv
