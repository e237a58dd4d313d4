/*
 * Checks how ReadNavDat sorts rows into stations by their row code and which fields it fills for
 * each kind. Most tests go through the fixture's Read, which builds the file from rows; the one
 * about the end mark writes its own file and calls ReadNavDataFile and ReadNavDat in turn. Rows of
 * no use are skipped silently, while a faulty row of a wanted kind stops the reading.
 */
#include "NavDataReadTest.h"

namespace kiv {
namespace {

using namespace navdata;
using namespace test;

class NavDatReaderTest : public NavDataReadTest {};

TEST_F(NavDatReaderTest, ReadsBeaconsVorsLocalizersAndMarkers) {
    ASSERT_TRUE(Read(ReadNavDat, 810, SampleNavRows()));
    EXPECT_TRUE(notifier.messages.empty());
    // The glide slope and both DMEs add nothing.
    ASSERT_EQ(data.stations.size(), 7u);
    const Station& ndb = data.stations[0];
    EXPECT_EQ(ndb.kind, StationKind::Ndb);
    EXPECT_DOUBLE_EQ(ndb.lat, 47.39083333);
    EXPECT_DOUBLE_EQ(ndb.lon, -122.58461111);
    EXPECT_EQ(ndb.elevationFeet, 417);
    EXPECT_DOUBLE_EQ(ndb.frequency, 362);
    EXPECT_EQ(ndb.rangeNm, 25);
    EXPECT_EQ(ndb.ident, "TCM");
    EXPECT_EQ(ndb.name, "MC CHORD NDB");

    const Station& vor = data.stations[1];
    EXPECT_EQ(vor.kind, StationKind::Vor);
    // VOR and localizer rows give hundredths of a megahertz, so 11680 becomes 116.8 and 11030
    // becomes 110.3. The beacon's 362 above is kept as it stands.
    EXPECT_DOUBLE_EQ(vor.frequency, 116.8);
    EXPECT_DOUBLE_EQ(vor.variation, 19);
    EXPECT_EQ(vor.rangeNm, 130);
    EXPECT_EQ(vor.name, "SEATTLE VORTAC");
    EXPECT_DOUBLE_EQ(data.stations[2].variation, -1);

    const Station& ils = data.stations[3];
    EXPECT_EQ(ils.kind, StationKind::Localizer);
    EXPECT_DOUBLE_EQ(ils.frequency, 110.3);
    EXPECT_DOUBLE_EQ(ils.heading, 180.343);
    EXPECT_EQ(ils.ident, "ISNQ");
    EXPECT_EQ(ils.airport, "KSEA");
    EXPECT_EQ(ils.runway, "16L");
    // The name of a localizer is all the text after its ident, so airport and runway appear in it
    // as well as in their own fields.
    EXPECT_EQ(ils.name, "KSEA 16L ILS-cat-I");

    EXPECT_EQ(data.stations[4].kind, StationKind::OuterMarker);
    EXPECT_EQ(data.stations[5].kind, StationKind::MiddleMarker);
    EXPECT_EQ(data.stations[6].kind, StationKind::InnerMarker);
    EXPECT_EQ(data.stations[6].runway, "16C");
    // Markers have no frequency. The rule that a frequency must be positive, which refuses a
    // beacon with 0, must not be applied to them.
    EXPECT_DOUBLE_EQ(data.stations[6].frequency, 0);
}

TEST_F(NavDatReaderTest, StopsAtTheEndOfData) {
    // The file is written by hand so that a valid row can follow the 99. CD must not be read
    // although nothing is wrong with it.
    dir.Write("test.dat", "I\n810 Version\n2 1 2 0 300 25 0.0 AB ALPHA\n99\n"
                          "2 1 2 0 300 25 0.0 CD BRAVO\n");
    const auto file = ReadNavDataFile(dir.File("test.dat"), "nav.dat", {810}, notifier);
    ASSERT_TRUE(file);
    ASSERT_TRUE(ReadNavDat(*file, data, notifier));
    ASSERT_EQ(data.stations.size(), 1u);
    EXPECT_EQ(data.stations[0].ident, "AB");
}

TEST_F(NavDatReaderTest, NamesTheFileAndLineOfTheFirstBadRow) {
    struct Case {
        const char* row;
        const char* message;
    };
    // The words after the code are latitude, longitude, elevation, frequency, range, one more
    // number and the ident. The second case ends before the ident, and the localizer has an
    // airport but no runway.
    for (const auto& [row, message] : {
             Case{"3 95.0 -122.3 354 11680 130 19.0 SEA SEATTLE",
                  "Navaids/nav.dat.gz line 5: latitude 95.0 is out of range"},
             Case{"3 47.4 -122.3 354 11680 130 19.0",
                  "Navaids/nav.dat.gz line 5: the ident is missing"},
             Case{"2 47.4 -122.3 0 0 25 0.0 AB NAME",
                  "Navaids/nav.dat.gz line 5: the frequency is not positive"},
             Case{"2 47.4 -122.3 high 300 25 0.0 AB NAME",
                  "Navaids/nav.dat.gz line 5: elevation \"high\" is not a number"},
             Case{"4 47.4 -122.3 0 11030 18 180.3 ISNQ KSEA",
                  "Navaids/nav.dat.gz line 5: the airport or runway is missing"},
             Case{"x 47.4", "Navaids/nav.dat.gz line 5: row code \"x\" is not a number"},
         }) {
        notifier.messages.clear();
        data = {};
        EXPECT_FALSE(
            Read(ReadNavDat, 810, {"2 1 2 0 300 25 0.0 AB ALPHA", row}, "Navaids/nav.dat.gz"))
            << row;
        EXPECT_EQ(Message(), message);
        EXPECT_EQ(data.stations.size(), 1u); // the good row before it stays
    }
}

TEST_F(NavDatReaderTest, PassesOverRowsItHasNoUseFor) {
    // The row code has to be judged before the other words: "1 odd row" has no numbers where a
    // station has its position, and still must not be an error. The empty row is passed over too.
    ASSERT_TRUE(Read(ReadNavDat, 810,
                     {"6 47.46 -122.31 425 11030 10 300180.343 ISNQ KSEA 16L GS",
                      "12 47.43 -122.30 354 11680 130 0.0 SEA SEATTLE VORTAC",
                      "13 47.5 -122.2 100 10910 25 0.0 ZZD LONE DME", "1 odd row", ""}));
    EXPECT_TRUE(data.stations.empty());
    EXPECT_TRUE(notifier.messages.empty());
}

} // namespace
} // namespace kiv
