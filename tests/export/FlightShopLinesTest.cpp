/*
 * Checks single output lines: each test builds a record by hand, turns it into text and compares
 * the whole line or a slice of it. The slices rely on fixed columns, with the latitude at 47, the
 * variation at 80, the elevation at 85 and the type at 116.
 */
#include "export/FlightShopLines.h"

#include <cstring>
#include <gtest/gtest.h>

namespace kiv {
namespace {

NavaidRecord Record(NavaidType type, const char* ident, const char* name, double lat, double lon,
                    int altitude, double frequency) {
    // The empty braces clear the fields that are not set below, so a test that needs the extras
    // fills them in itself.
    NavaidRecord record{};
    record.type = type;
    std::strncpy(record.ident, ident, kIdentLength);
    std::strncpy(record.name, name, kNameLength);
    record.lat = lat;
    record.lon = lon;
    record.altitude = altitude;
    record.frequency = frequency;
    return record;
}

TEST(FlightShopLines, TheDefaultsAreCutToTheirRoom) {
    const FlightShopDefaults defaults = CutDefaults("OAKLAND CENTER", "CAL");
    EXPECT_EQ(defaults.artcc, "OAKLAND CENT");
    EXPECT_EQ(defaults.state, "CA");
    // The altitude of 2 metres is 6.56 feet and is cut to 6; the variation of -14.2 becomes E14,
    // negative meaning east.
    const std::string line =
        AirportLine(Record(NavaidType::Airport, "KOAK", "OAKLAND", 37.75, -122.25, 2, 0), "KOAK",
                    -14.2, defaults);
    EXPECT_EQ(line, "KOAK  OAKLAND                              CA  N-37-45-00.000  "
                    "W-122-15-00.000  E14  000006  OAKLAND CENT                  \n");
}

TEST(FlightShopLines, AnUnknownElevationIsWrittenAsItStands) {
    // -9999 skips the conversion from metres to feet that turns -30 into -98 below.
    const std::string line =
        NavaidLine(Record(NavaidType::Ndb, "X", "X", 0, 0, -9999, 200), 0, CutDefaults("", ""));
    EXPECT_EQ(line.substr(80, 13), "E00  -09999  ");
    const std::string below = NavaidLine(Record(NavaidType::Ndb, "X", "X", -0.5, -0.25, -30, 200),
                                         0.9, CutDefaults("", ""));
    EXPECT_EQ(below.substr(47, 46), "S-00-30-00.000  W-000-15-00.000  W00  -00098  ");
}

TEST(FlightShopLines, AFrequencyTooWideForItsRoomIsOverwrittenByTheType) {
    // The number starts at column 108 and the type at 116, so just eight characters of it survive.
    const std::string line = NavaidLine(Record(NavaidType::Ndb, "LONG", "LONG", 1, 1, 0, 12345.5),
                                        0, CutDefaults("", ""));
    EXPECT_EQ(line.substr(104), "    12345.50NDB    \n");
    EXPECT_EQ(line.size(), 124u);
}

TEST(FlightShopLines, SecondsJustBelowSixtyAreNotCarried) {
    // This is 9 degrees 59 minutes 59.9999 seconds; three decimals round the seconds to 60.000
    // while the minutes stay at 59.
    const std::string line = NavaidLine(
        Record(NavaidType::Vor, "V", "V", 10 - 0.0001 / 3600, 0, 0, 110), 0, CutDefaults("", ""));
    EXPECT_EQ(line.substr(47, 14), "N-09-59-60.000");
}

TEST(FlightShopLines, ControlCharactersInTextsBecomeBlanks) {
    const NavaidRecord ils =
        Record(NavaidType::Ils, "I\tX", "LINE\nFEED", -12.25, 130.5, 0, 109.35);
    EXPECT_EQ(LeftoverIlsLine(ils), " Id: I X,  Full name: LINE FEED,  Freq: 109.35,  Lat: "
                                    "-12.2500,  Lon:  130.5000,  Approach: 0\n");
    const std::string line = NavaidLine(ils, 0, CutDefaults("", ""));
    EXPECT_EQ(line.substr(0, 16), "I X   LINE FEED ");
}

TEST(FlightShopLines, RunwayNumbersWithoutDesignatorsHaveNoBlankBeforeTheSlash) {
    NavaidRecord runway = Record(NavaidType::Runway, "4", "Runway", 0, 0, 0, 1);
    runway.extra1 = 60.9;
    // A length of six digits fills the blank that follows one of five, so it runs straight into
    // 00060.
    runway.extra3 = 123456;
    runway.extra2 = 44.9;
    const std::string line = RunwayLine("AB", runway, RunwayEndsOf(runway), 108.1, std::nullopt);
    EXPECT_EQ(line, "AB    04/22      12345600060 04  044 ILS/Unk   108.100 22  224"
                    "                  \n");
}

} // namespace
} // namespace kiv
