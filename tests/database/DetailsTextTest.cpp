/*
 * Tests the text that describes one record of the database, and the magnetic course it shows.
 * Details rebuilds the type indexes and calls BuildDetailsText; the tests compare the text whole,
 * line ends included, or look for single lines in it. DetailsTextTest covers records with no
 * airport near. AirportDetailsTest builds an airport whose text is gathered from other records:
 * ATIS, runways, localizers, the variation from the VOR, and the procedures in procedureDb. The
 * expected numbers pin units and rounding, such as stored metres shown as whole feet.
 */
#include "database/DetailsText.h"

#include "database/KivDoc.h"
#include "geo/Geodesy.h"
#include "platform/CLocaleText.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class DetailsTextTest : public ::testing::Test {
protected:
    // Returns the index of the new record, which is the last one. It stays right only as long as
    // later records are appended.
    int Add(NavaidType type, double lat, double lon, int altitude, double frequency,
            std::string_view ident, std::string_view name, double extra1, double extra2,
            double extra3, std::string_view file = "a.bgl") {
        doc.AddRecord(type, lat, lon, altitude, frequency, ident, name, extra1, extra2, extra3,
                      file);
        return doc.recordCount - 1;
    }
    std::string Details(int index) {
        // Tests add records right up to this call, so the indexes are brought up to date before
        // the text is built.
        doc.RebuildTypeIndexes();
        std::string text;
        BuildDetailsText(doc, index, text);
        return text;
    }

    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

// Records away from any airport: no closest-airport line.
TEST_F(DetailsTextTest, EveryClassWithoutAirportsHasItsLines) {
    struct Case {
        int index;
        std::string expected;
    };
    // Braces evaluate their elements in order, so the records get indexes 0, 1, 2 and so on, and
    // all exist before the first text is built. Altitudes are stored in metres and cut toward zero
    // as feet: 100 gives 328.08, shown as 328, and -10 gives -32.8, shown as -32. The NDB's 100 is
    // a range in kilometres: 100 / 1.852 = 53.99, shown as 53 nm. A negative variation is east, a
    // positive one west.
    const std::vector<Case> cases{
        {Add(NavaidType::Ndb, 47.5, -122.25, 100, 385.5, "SEA", "SEATTLE", 0, 0, 100),
         " NDB\r\n Id: SEA\r\n Full name: SEATTLE\r\n Frequency: 385.5 KHz\r\n"
         " Latitude:  47.500000 N (47 30' 0.00\" N)\r\n"
         " Longitude:  122.250000 W (122 15' 0.00\" W)\r\n"
         " Altitude: 328 ft\r\n Range: 53 nm\r\n File: a.bgl"},
        {Add(NavaidType::Vor, -33.9, 151.2, 30, 116.8, "SY", "SYDNEY", -12.5, 0, 0, "b.bgl"),
         " VOR\r\n Id: SY\r\n Full name: SYDNEY\r\n Frequency: 116.80 MHz\r\n"
         " Latitude:  33.900000 S (33 54' 0.00\" S)\r\n"
         " Longitude:  151.200000 E (151 12' 0.00\" E)\r\n"
         " Altitude: 98 ft\r\n Mag Deviation: -12.5 degrees (East)\r\n File: b.bgl"},
        // Seconds of 59.995 and more carry into the minutes, and into the degrees.
        {Add(NavaidType::InnerMarker, 52 - 0.004 / 3600, 0, 50, 0, "", "", 0, 0, 0),
         " Inner marker\r\n Latitude:  51.999999 N (52 0' 0.00\" N)\r\n"
         " Longitude:  0.000000 E (0 0' 0.00\" E)\r\n Altitude: 164 ft\r\n File: a.bgl"},
        {Add(NavaidType::MiddleMarker, 52 - 0.05 / 3600, -0.5, 0, 0, "", "", 0, 0, 0),
         " Middle marker\r\n Latitude:  51.999986 N (51 59' 59.95\" N)\r\n"
         " Longitude:  0.500000 W (0 30' 0.00\" W)\r\n Altitude: 0 ft\r\n File: a.bgl"},
        {Add(NavaidType::OuterMarker, -1.25, 1.25, -10, 0, "", "", 0, 0, 0),
         " Outer marker\r\n Latitude:  1.250000 S (1 15' 0.00\" S)\r\n"
         " Longitude:  1.250000 E (1 15' 0.00\" E)\r\n Altitude: -32 ft\r\n File: a.bgl"},
        // A fix the user made has no file line.
        {Add(NavaidType::GpsFix, 10.5, -20.25, 0, 0, "1", "My fix", 3.5, 0, 0, ""),
         " GPS fix (user defined waypoint)\r\n ID: 1\r\n Name: My fix\r\n"
         " Latitude:  10.500000 N (10 30' 0.00\" N)\r\n"
         " Longitude:  20.250000 W (20 15' 0.00\" W)\r\n"
         " Mag Deviation: 3.5 degrees (West)\r\n"},
        // No variation counts as west, the equator and the prime meridian as north and east.
        {Add(NavaidType::GpsFix, 0, 0, 0, 0, "2", "", 0, 0, 0, ""),
         " GPS fix (user defined waypoint)\r\n ID: 2\r\n Name: \r\n"
         " Latitude:  0.000000 N (0 0' 0.00\" N)\r\n"
         " Longitude:  0.000000 E (0 0' 0.00\" E)\r\n"
         " Mag Deviation: 0.0 degrees (West)\r\n"},
        {Add(NavaidType::Waypoint, 45.75, 7.125, 0, 0, "ABCDE", "ABCDEFGH", 0, 0, 0),
         " Waypoint\r\n Name: ABCDEFGH\r\n Latitude:  45.750000 N (45 45' 0.00\" N)\r\n"
         " Longitude:  7.125000 E (7 7' 30.00\" E)\r\n File: a.bgl"},
        {Add(NavaidType::RouteSegment, 1.5, 2.5, 0, 0, "V23", "V23", 0, -3.5, -4.25),
         " Route segment\r\n Name: V23\r\n"
         " Start Latitude:  1.500000 N (1 30' 0.00\" N)\r\n"
         " Start Longitude:  2.500000 E (2 30' 0.00\" E)\r\n"
         " Stop Latitude:  3.500000 S (3 30' 0.00\" S)\r\n"
         " Stop Longitude:  4.250000 W (4 15' 0.00\" W)\r\n File: a.bgl"},
        {Add(NavaidType::DynamicObject, 0, 0, 0, 0, "DYNOBJ", "", 0, 0, 0, "dyn.bgl"),
         " File: dyn.bgl"},
        {Add(NavaidType::DynamicScenery, 0, 0, 0, 0, "DYNSCN", "", 0, 0, 0, "scn.bgl"),
         " File: scn.bgl"},
        // Winds north 16L, east 9R, south 4C, west 34 without a side.
        {Add(NavaidType::Atis, 47.45, -122.31, 0, 127.85, "ATIS ", "KSEA ATIS", 0, 0, 0x22C48950u),
         " ATIS station\r\n Frequency: 127.85 MHz\r\n Name: KSEA ATIS\r\n"
         " Latitude:  47.450000 N (47 27' 0.00\" N)\r\n"
         " Longitude:  122.310000 W (122 18' 36.00\" W)\r\n"
         " Preferred runways:\r\n   North wind: 16L\r\n   East wind:  9R\r\n"
         "   South wind: 4C\r\n   West wind:  34 \r\n File: a.bgl"},
        {Add(NavaidType::Atis, 10, 10, 0, 126.25, "ATIS ", "Somewhere", 0, 0, 0),
         " ATIS station\r\n Frequency: 126.25 MHz\r\n Name: Somewhere\r\n"
         " Latitude:  10.000000 N (10 0' 0.00\" N)\r\n"
         " Longitude:  10.000000 E (10 0' 0.00\" E)\r\n File: a.bgl"},
    };
    // The ATIS value in the cases above holds one runway per byte, north lowest: the low six bits
    // are the number, the top two the side, with 0 none, 1 left, 2 right and 3 centre. In
    // 0x22C48950 the byte 0x50 gives 16L, 0x89 gives 9R, 0xC4 gives 4C and 0x22 gives 34. A value
    // of 0 leaves the preferred runways out.
    for (const Case& c : cases) EXPECT_EQ(Details(c.index), c.expected) << "record " << c.index;
}

TEST_F(DetailsTextTest, AppendsToTheTextAndIgnoresRecordsThatDoNotExist) {
    const int fix = Add(NavaidType::DynamicObject, 0, 0, 0, 0, "DYNOBJ", "", 0, 0, 0, "d.bgl");
    doc.RebuildTypeIndexes();
    std::string text = "before:";
    BuildDetailsText(doc, fix, text);
    EXPECT_EQ(text, "before: File: d.bgl");
    // One before the first record and one past the last: both must add nothing.
    for (const int index : {-1, fix + 1}) {
        std::string none;
        BuildDetailsText(doc, index, none);
        EXPECT_EQ(none, "") << index;
    }
}

// An airport with an ATIS, two runways (one with an ILS at each end), DPs and
// STARs, a VOR that gives the magnetic variation (16 east), and an ILS
// elsewhere.
class AirportDetailsTest : public DetailsTextTest {
protected:
    void SetUp() override {
        Add(NavaidType::Vor, 47.435, -122.31, 110, 116.8, "SEA", "SEATTLE", -16, 0, 0);
        airport = Add(NavaidType::Airport, 47.449, -122.309, 132, 0, "KSEA", "SEATTLE TACOMA INTL",
                      0, 0, 0);
        Add(NavaidType::Atis, 47.45, -122.31, 0, 118.0, "ATIS ", "KSEA ATIS", 0, 0, 0);
        runway =
            Add(NavaidType::Runway, 47.4638, -122.3081, 131, 2, "16L", "Runway", 150, 163.5, 11900);
        // Has to come straight after the runway above, as a later test reaches it as runway + 1.
        Add(NavaidType::Runway, 47.44, -122.30, 130, 7, "1", "Runway", 60, 0.4, 1000);
        // The localizers 1500 m before each threshold, on the runway's line.
        double lat = 47.4638, lon = -122.3081;
        // OffsetPosition takes nautical miles and moves lat and lon in place, so both are set back
        // to the runway's position before the second call. Going toward 343.5 gives the place of
        // the ILS whose course is the opposite, 163.5.
        OffsetPosition(1500 / 1852.0, 343.5, lat, lon);
        Add(NavaidType::Ils, lat, lon, 120, 110.3, "ISEA", "SEATTLE ILS 16L", -16, 163.5, 0);
        lat = 47.4638, lon = -122.3081;
        OffsetPosition(1500 / 1852.0, 163.5, lat, lon);
        Add(NavaidType::Ils, lat, lon, 120, 111.7, "ITOC", "SEATTLE ILS 34R", -16, 343.5, 0);
        farIls = Add(NavaidType::Ils, 47.5, -122.0, 120, 109.9, "IXYZ", "FAR ILS", -16, 10, 20);
        CDpStarAirport procedures;
        procedures.icao = "KSEA";
        procedures.dps.items = {{"SUMMA1", {}}, {"BANGR9", {}}};
        procedures.stars.items = {{"OLM5", {}}};
        doc.procedureDb.AddAirport(procedures);
    }

    int airport = 0, runway = 0, farIls = 0;
};

TEST_F(AirportDetailsTest, AnAirportListsItsAtisRunwaysIlsAndProcedures) {
    // The VOR's -16 is added to the true heading: 163.5 - 16 = 147.5, shown as 147, and for the
    // other end 343.5 - 16 = 327.5, shown as 327. For runway 1, 0.4 - 16 = -15.6 is cut to -15
    // before 360 is added, which gives 345 and not 344. Its true heading is cut to 0 and shown as
    // 360.
    EXPECT_EQ(Details(airport),
              " Airport\r\n Full name: SEATTLE TACOMA INTL\r\n Nearest ICAO ID: KSEA\r\n"
              " Latitude:  47.449000 N (47 26' 56.40\" N)\r\n"
              " Longitude:  122.309000 W (122 18' 32.40\" W)\r\n"
              " Altitude: 433 ft\r\n"
              " ATIS Frequency: 118.00 MHz\r\n"
              " Runway ID: 16L, Magnetic Heading: 147 (True: 163)\r\n"
              "     Length: 11900 ft, Width: 150 ft, Concrete\r\n"
              "     ILS on heading 147: 110.30 MHz     ILS on heading 327: 111.70 MHz\r\n"
              " Runway ID: 1, Magnetic Heading: 345 (True: 360)\r\n"
              "     Length: 1000 ft, Width: 60 ft, Surface type: 7\r\n"
              " DP: SUMMA1\r\n DP: BANGR9\r\n STAR: OLM5\r\n"
              " File: a.bgl");
}

TEST_F(AirportDetailsTest, ARunwayShowsItsSurfaceAndTheIlsOfBothEnds) {
    // Surface code 2 is written as Concrete, while 7 appears as the bare number in the second
    // check. That other runway has no ILS on its course, so its text goes straight on to the file
    // line.
    EXPECT_EQ(Details(runway), " Runway\r\n ID: 16L\r\n Closest airport: SEATTLE TACOMA INTL\r\n"
                               " Latitude:  47.463800 N (47 27' 49.68\" N)\r\n"
                               " Longitude:  122.308100 W (122 18' 29.16\" W)\r\n"
                               " Altitude: 429 ft\r\n"
                               " Magnetic Heading: 147 (True: 163),  Length: 11900 ft\r\n"
                               " Width: 150 ft\r\n Surface type: Concrete \r\n"
                               " ILS on heading 147: 110.30 MHz\r\n"
                               " ILS on heading 327: 111.70 MHz\r\n"
                               " File: a.bgl");
    EXPECT_NE(Details(runway + 1)
                  .find(" Magnetic Heading: 345 (True: 360),  Length: 1000 ft\r\n"
                        " Width: 60 ft\r\n Surface type: 7 \r\n File: a.bgl"),
              std::string::npos)
        << Details(runway + 1);
}

TEST_F(AirportDetailsTest, AnIlsFarFromTheAirportSaysHowFarAndItsMagneticCourse) {
    // About 12.9 nm. The assertion makes sure that the ILS is really far off, since the distance
    // is not printed for a near record: the runway's text names the same airport without one.
    const double nm = GreatCircleMetres(47.5, -122.0, 47.449, -122.309) / 1852;
    ASSERT_GT(nm, 5);
    // The course is 10 - 16 = -6, folded to 354. The range of 20 km is 10.8 nm, cut to 10.
    EXPECT_EQ(Details(farIls),
              " ILS\r\n Id: IXYZ\r\n Full name: FAR ILS\r\n" +
                  FormatCLocale(" Closest airport (%.1f nm away): SEATTLE TACOMA INTL\r\n", nm) +
                  " Frequency: 109.90 MHz\r\n"
                  " Latitude:  47.500000 N (47 30' 0.00\" N)\r\n"
                  " Longitude:  122.000000 W (122 0' 0.00\" W)\r\n"
                  " Altitude: 393 ft\r\n Range: 10 nm\r\n"
                  " Mag Deviation: -16.0 degrees (East)\r\n"
                  " Approach course: 354 degrees magnetic\r\n"
                  " File: a.bgl");
}

TEST_F(AirportDetailsTest, TheClosestAirportIsTheEarlierOfTwoAtTheSameDistance) {
    // Same position as the first airport but a higher index, so the tie must go to the first, and
    // even the twin's own text names KSEA.
    const int twin = Add(NavaidType::Airport, 47.449, -122.309, 132, 0, "KXXX", "TWIN", 0, 0, 0);
    const int atis = Add(NavaidType::Atis, 47.45, -122.31, 0, 118.0, "ATIS ", "Twin ATIS", 0, 0, 0);
    EXPECT_NE(Details(atis).find(" Closest airport: SEATTLE TACOMA INTL\r\n"), std::string::npos);
    EXPECT_NE(Details(twin).find(" Nearest ICAO ID: KSEA\r\n"), std::string::npos)
        << "the nearest airport's ident, as its position finds it";
}

TEST(MagneticDegrees, TruncatesAndFoldsInto1To360) {
    struct Case {
        double trueDirection, variation;
        int expected;
    };
    // The variation is added, the sum cut toward zero and then folded, with 0 shown as 360. The
    // case of 0.5 and -1 tells the order: -0.5 is cut to 0 and gives 360, where folding first
    // would give 359.5 and then 359. 725 is more than two full turns and comes down to 5.
    for (const auto [direction, variation, expected] :
         {Case{163.5, -16, 147}, Case{10, -16, 354}, Case{16, -16, 360}, Case{350, 20, 10},
          Case{359.9, 0, 359}, Case{0.5, -1, 360}, Case{725, 0, 5}, Case{0, 0, 360}})
        EXPECT_EQ(MagneticDegrees(direction, variation), expected)
            << direction << " with " << variation;
}

} // namespace
} // namespace kiv
