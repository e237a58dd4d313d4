/*
 * Checks how ReadAptDat turns airport rows into data.airports: positions, runways, weather
 * frequencies, and the message for a bad row. Read writes the rows to a scratch file, reads it
 * back and hands it to the reader, which fills data. An airport's position is derived from its
 * runways or, without them, from its other placed rows, so many expected values are worked out
 * from the rows' coordinates.
 */
#include "NavDataReadTest.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"

namespace kiv {
namespace {

using namespace navdata;
using namespace test;

class AptDatReaderTest : public NavDataReadTest {};

TEST_F(AptDatReaderTest, ReadsAirportsWithTheirRunwaysAndWeatherFrequencies) {
    ASSERT_TRUE(Read(ReadAptDat, 1000, SampleAptRows()));
    EXPECT_TRUE(notifier.messages.empty());
    // The heliport is left out.
    ASSERT_EQ(data.airports.size(), 3u);

    const Airport& sea = data.airports[0];
    EXPECT_EQ(sea.icao, "KSEA");
    EXPECT_EQ(sea.name, "Seattle Tacoma Intl");
    EXPECT_EQ(sea.elevationFeet, 433);
    // The middle of its one runway, not the tower or the taxiway.
    EXPECT_NEAR(sea.lat, (47.46379733 + 47.43117533) / 2, 1e-9);
    EXPECT_NEAR(sea.lon, (-122.30775222 + -122.30804122) / 2, 1e-9);
    EXPECT_EQ(sea.atisMhz, std::vector<double>{118.0}); // the tower frequency is not weather
    ASSERT_EQ(sea.runways.size(), 1u);
    const Runway& runway = sea.runways[0];
    // The row gives the runway's two ends but neither heading nor length, so both are expected
    // from the great circle between them: about 180.3 degrees and 11,900 ft.
    const DistanceAndCourse ends =
        GreatCircleDistanceAndCourse(47.46379733, -122.30775222, 47.43117533, -122.30804122);
    EXPECT_EQ(runway.number, "16L");
    EXPECT_DOUBLE_EQ(runway.heading, ends.course);
    EXPECT_NEAR(runway.heading, 180.3, 0.1);
    EXPECT_DOUBLE_EQ(runway.lengthFeet, ends.metres / kMetresPerFoot);
    EXPECT_NEAR(runway.lengthFeet, 11900, 10);
    // The width is in metres in this kind of row: 46.02 m is about 151 ft.
    EXPECT_DOUBLE_EQ(runway.widthFeet, 46.02 / kMetresPerFoot);
    EXPECT_EQ(runway.surface, 2);
    EXPECT_DOUBLE_EQ(runway.lat, sea.lat);

    // The old runway row: center, heading, feet; the taxiway ("xxx") is passed over.
    const Airport& auburn = data.airports[1];
    EXPECT_EQ(auburn.icao, "S50");
    EXPECT_EQ(auburn.elevationFeet, 18);
    ASSERT_EQ(auburn.runways.size(), 1u);
    EXPECT_EQ(auburn.runways[0].number, "16");
    EXPECT_DOUBLE_EQ(auburn.runways[0].lat, 47.327742);
    EXPECT_DOUBLE_EQ(auburn.runways[0].heading, 163.19);
    // The old row is already in feet, so 3400 and 75 arrive without conversion.
    EXPECT_DOUBLE_EQ(auburn.runways[0].lengthFeet, 3400);
    EXPECT_DOUBLE_EQ(auburn.runways[0].widthFeet, 75);
    EXPECT_EQ(auburn.runways[0].surface, 4);
    EXPECT_DOUBLE_EQ(auburn.lat, 47.327742);
    EXPECT_TRUE(auburn.atisMhz.empty());

    EXPECT_EQ(data.airports[2].icao, "EGLL");
}

TEST_F(AptDatReaderTest, PlacesAnAirportWithoutRunwaysAtItsOtherPlaces) {
    ASSERT_TRUE(Read(ReadAptDat, 1000,
                     {"16 0 0 0 W36 Will Rogers Seaplane Base",
                      "101 30.48 0 01 47.50 -122.20 19 47.60 -122.20", "1 0 0 0 XNON Nowhere Field",
                      "1050 118025 ATIS", "1 0 0 0 DLIN Date Line Strip",
                      "14 -16.70 179.99 0 0 Tower", "14 -16.80 -179.97 0 0 Tower"}));
    ASSERT_EQ(data.airports.size(), 2u); // an airport with no place at all has no position
    EXPECT_EQ(data.airports[0].icao, "W36");
    // Halfway between the water runway's ends, 47.50 and 47.60. The row places the airport but
    // adds no runway.
    EXPECT_NEAR(data.airports[0].lat, 47.55, 1e-9);
    EXPECT_NEAR(data.airports[0].lon, -122.2, 1e-9);
    EXPECT_TRUE(data.airports[0].runways.empty());
    // Across the date line: the middle is by the line, not by Greenwich.
    EXPECT_NEAR(data.airports[1].lat, -16.75, 1e-9);
    // 179.99 and -179.97 (that is, 180.03) have their middle at 180.01, which is -179.99. A plain
    // mean would give 0.01.
    EXPECT_NEAR(data.airports[1].lon, -179.99, 1e-9);
}

TEST_F(AptDatReaderTest, ReadsTheWeatherFrequencyInKilohertzToo) {
    // The tower row gives the airport a place; without one it would be left out.
    ASSERT_TRUE(Read(ReadAptDat, 1100, {"1 0 0 0 KXYZ X", "14 1 2 0 0 Tower", "1050 118025 ATIS"}));
    ASSERT_EQ(data.airports.size(), 1u);
    EXPECT_EQ(data.airports[0].atisMhz, std::vector<double>{118.025});
}

TEST_F(AptDatReaderTest, NamesTheFileAndLineOfTheFirstBadRow) {
    struct Case {
        const char* row;
        const char* message;
    };
    for (const auto& [row, message] : {
             Case{"100 46.02 2 1 0.00 1 3 0 16L 47.46 -122.30 0 0 3 2 1 1 34R 97.43 -122.30",
                  "Airports/apt.dat line 5: latitude 97.43 is out of range"},
             Case{"100 46.02 2 1 0.00 1 3 0 16L 47.46 -122.30",
                  "Airports/apt.dat line 5: latitude is missing"},
             Case{"10 47.3 -122.2 16x 163.19 long 0.0 0.0 75 121121 4",
                  "Airports/apt.dat line 5: length \"long\" is not a number"},
             Case{"50 0 ATIS", "Airports/apt.dat line 5: the frequency is not positive"},
             Case{"1 433 1 0", "Airports/apt.dat line 5: the ICAO code is missing"},
         }) {
        // The cases share one fixture, and Message() returns "" unless exactly one message is
        // held, so a message left from the case before would hide the new one.
        notifier.messages.clear();
        data = {};
        EXPECT_FALSE(Read(ReadAptDat, 1000, {"1 433 1 0 KSEA Seattle", row}, "Airports/apt.dat"))
            << row;
        EXPECT_EQ(Message(), message);
    }
}

} // namespace
} // namespace kiv
