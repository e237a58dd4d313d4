/*
 * Follows navigation data on its way into scenery files. Two table tests check how surface codes
 * and runway numbers are translated; the later tests mostly work on the small data set from
 * SeattleData. PlaceLocalizers fills in the record position and variation of localizers,
 * SplitIntoTiles sorts the data into squares, and TileScenery writes one square to disk. The last
 * test runs these steps in that order and reads the file back with ReadBglFile, so localizers must
 * be placed before the data is split.
 */
#include "navdata/SceneryTiles.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "scenery/BglReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace navdata;
using namespace test;

// Several input codes share one result: 1, 20 and 38 all give 3, while 50 and 57 give 2. The pair
// 57 and 58 pins the end of a run, because 58 already falls to 0.
TEST(ScenerySurface, MapsTheFilesSurfacesToTheSceneryCodes) {
    struct Case {
        int apt, scenery;
    };
    for (const auto [apt, scenery] :
         {Case{1, 3}, Case{2, 2}, Case{3, 4}, Case{4, 1}, Case{5, 5}, Case{12, 1}, Case{13, 0},
          Case{14, 0}, Case{15, 0}, Case{20, 3}, Case{38, 3}, Case{50, 2}, Case{57, 2}, Case{58, 0},
          Case{0, 0}})
        EXPECT_EQ(ScenerySurface(apt), scenery) << apt;
}

// The number turns by 18 within 1 to 36, so 09 gives 27 and 36 gives 18, never 0. 01C keeps its C
// because a centre runway stays in the centre. Text without a number gives an empty string.
TEST(ReciprocalRunway, TurnsTheNumberAndSwapsLeftAndRight) {
    struct Case {
        const char* number;
        const char* other;
    };
    for (const auto [number, other] :
         {Case{"16L", "34R"}, Case{"34R", "16L"}, Case{"09", "27"}, Case{"18", "36"},
          Case{"36", "18"}, Case{"01C", "19C"}, Case{"5", "23"}, Case{"N", ""}, Case{"", ""}})
        EXPECT_EQ(ReciprocalRunway(number), other) << number;
}

// The order of the stations matters, since the localizer test picks the ILS as index 2 and its
// runwayless copy as index 3. Five stations share the airport's square and OCK lies alone in
// another.
NavData SeattleData() {
    NavData data;
    // The last four values are heading, length, width and surface, which the round trip finds
    // again in extra2, extra3, extra1 and frequency.
    Runway runway{"16L", 47.4475, -122.3079, 180.3, 11900, 151, 2};
    data.airports = {
        Airport{"KSEA", "Seattle Tacoma Intl", 433, 47.4475, -122.3079, {runway}, {118.0}}};
    Station vor{.kind = StationKind::Vor,
                .lat = 47.435,
                .lon = -122.31,
                .elevationFeet = 354,
                .frequency = 116.8,
                .rangeNm = 130,
                .variation = 19,
                .ident = "SEA",
                .name = "SEATTLE VORTAC"};
    // Its variation of -1 differs from SEA's 19, so a localizer that took the wrong VOR would show
    // it.
    Station far{.kind = StationKind::Vor,
                .lat = 51.3,
                .lon = -0.45,
                .frequency = 115.3,
                .variation = -1,
                .ident = "OCK",
                .name = "OCKHAM"};
    // Serving 34R from the other end: the antenna lies beyond 16L's threshold.
    Station ils{.kind = StationKind::Localizer,
                .lat = 47.4650,
                .lon = -122.3077,
                .elevationFeet = 338,
                .frequency = 110.3,
                .rangeNm = 18,
                .heading = 0.343,
                .ident = "ISEA",
                .name = "KSEA 34R ILS-cat-I",
                .airport = "KSEA",
                .runway = "34R"};
    // Same antenna and airport, but no runway 99 exists there, so there is no threshold to mirror
    // through.
    Station lonely = ils;
    lonely.ident = "INOR";
    lonely.runway = "99";
    Station ndb{.kind = StationKind::Ndb,
                .lat = 47.39,
                .lon = -122.58,
                .elevationFeet = 417,
                .frequency = 362,
                .rangeNm = 25,
                .ident = "TCM",
                .name = "MC CHORD NDB"};
    Station outer{
        .kind = StationKind::OuterMarker, .lat = 47.56, .lon = -122.30, .elevationFeet = 400};
    data.stations = {vor, far, ils, lonely, ndb, outer};
    return data;
}

TEST(PlaceLocalizers, MirrorsTheAntennaThroughItsRunwayAndTakesTheNearestVorsVariation) {
    NavData data = SeattleData();
    PlaceLocalizers(data);
    const Station& ils = data.stations[2];
    // The threshold is the midpoint between antenna and record: 2 * 47.4475 - 47.4650 = 47.4300.
    // The localizer serves 34R but the runway is listed as 16L, so the match has to work through
    // the opposite end.
    EXPECT_DOUBLE_EQ(ils.recordLat, 2 * 47.4475 - 47.4650);
    EXPECT_DOUBLE_EQ(ils.recordLon, 2 * -122.3079 - -122.3077);
    EXPECT_DOUBLE_EQ(ils.variation, 19);
    // Without its runway the record stays at the antenna.
    EXPECT_DOUBLE_EQ(data.stations[3].recordLat, 47.4650);
    EXPECT_DOUBLE_EQ(data.stations[3].recordLon, -122.3077);
}

TEST(SplitIntoTiles, NamesEachSquareByItsSouthWestCorner) {
    const NavData data = SeattleData();
    const std::vector<SceneryTile> tiles = SplitIntoTiles(data);
    ASSERT_EQ(tiles.size(), 2u);
    // Squares are 15 degrees wide and rounded down, not towards zero: 47.4 gives 45, -122.3 gives
    // -135 and -0.45 gives -15.
    EXPECT_EQ(tiles[0].fileName, "n45w135.bgl");
    EXPECT_EQ(tiles[0].stations.size(), 5u);
    EXPECT_EQ(tiles[0].airports.size(), 1u);
    EXPECT_EQ(tiles[1].fileName, "n45w015.bgl");
    EXPECT_EQ(tiles[1].stations.size(), 1u);

    NavData corners;
    corners.fixes = {};
    // The poles and the date line are the edge cases. Latitude 90 and longitude 180 would start
    // squares of their own, but belong to the last ones, n75 and e165. The input order is A, B, C
    // and the tiles come out as A, C, B, so they are sorted.
    corners.airports = {Airport{.icao = "A", .lat = -90, .lon = -180},
                        Airport{.icao = "B", .lat = 90, .lon = 180},
                        Airport{.icao = "C", .lat = -0.5, .lon = 0}};
    std::vector<std::string> names;
    for (const SceneryTile& tile : SplitIntoTiles(corners)) names.push_back(tile.fileName);
    EXPECT_EQ(names, (std::vector<std::string>{"s90w180.bgl", "s15e000.bgl", "n75e165.bgl"}));
}

TEST(TileScenery, WritesWhatTheBglReaderGivesBack) {
    NavData data = SeattleData();
    PlaceLocalizers(data);
    const SceneryTile tile = SplitIntoTiles(data)[0];
    TempDir dir;
    ASSERT_TRUE(TileScenery(tile).Write(dir.File("n45w135.bgl")));
    RecordingNotifier notifier;
    CKivDoc doc(dir.path(), notifier);
    ASSERT_EQ(ReadBglFile(doc, dir.File("n45w135.bgl")), 0);
    EXPECT_TRUE(notifier.messages.empty());

    // The pointer leads into doc.records and holds as long as no record is added. A miss gives
    // nullptr, which is why an ASSERT_NE precedes the first use of each result.
    const auto find = [&doc](NavaidType type, const char* ident) -> const NavaidRecord* {
        for (const NavaidRecord& record : doc.records)
            if (record.type == type && std::string(record.ident) == ident) return &record;
        return nullptr;
    };
    const NavaidRecord* vor = find(NavaidType::Vor, "SEA");
    ASSERT_NE(vor, nullptr);
    EXPECT_NEAR(vor->lat, 47.435, 1e-4);
    EXPECT_NEAR(vor->lon, -122.31, 1e-4);
    // 354 ft is 107.9 m and comes back as 108, so altitudes are rounded to whole metres, not cut.
    EXPECT_EQ(vor->altitude, 108); // 354 ft
    EXPECT_NEAR(vor->frequency, 116.8, 1e-9);
    EXPECT_STREQ(vor->name, "SEATTLE VORTAC");
    EXPECT_NEAR(vor->extra1, -19, 0.01); // west positive
    // 130 nm is 240.76 km; the margin of 1.1 leaves room for a range kept in whole kilometres.
    EXPECT_NEAR(vor->extra3, 130 * kMetresPerNm / 1000, 1.1);

    const NavaidRecord* ils = find(NavaidType::Ils, "ISEA");
    ASSERT_NE(ils, nullptr);
    // The file holds the mirrored position from PlaceLocalizers, not the antenna's 47.4650.
    EXPECT_NEAR(ils->lat, 2 * 47.4475 - 47.4650, 1e-4);
    EXPECT_NEAR(ils->frequency, 110.3, 1e-9);
    EXPECT_NEAR(ils->extra2, 0.343, 0.01);
    EXPECT_NEAR(ils->extra1, -19, 0.01);
    EXPECT_STREQ(ils->name, "KSEA 34R ILS-cat-I");

    const NavaidRecord* ndb = find(NavaidType::Ndb, "TCM");
    ASSERT_NE(ndb, nullptr);
    EXPECT_NEAR(ndb->frequency, 362, 1e-9);
    EXPECT_EQ(ndb->altitude, 127);
    EXPECT_STREQ(ndb->name, "MC CHORD NDB");

    const NavaidRecord* outer = find(NavaidType::OuterMarker, "");
    ASSERT_NE(outer, nullptr);
    EXPECT_NEAR(outer->lat, 47.56, 1e-4);

    const NavaidRecord* airport = find(NavaidType::Airport, "KSEA");
    ASSERT_NE(airport, nullptr);
    EXPECT_STREQ(airport->name, "Seattle Tacoma Intl");
    EXPECT_EQ(airport->altitude, 132); // 433 ft
    EXPECT_NEAR(airport->lat, 47.4475, 1e-6);

    const NavaidRecord* runway = find(NavaidType::Runway, "16L");
    ASSERT_NE(runway, nullptr);
    EXPECT_DOUBLE_EQ(runway->frequency, 2); // concrete
    EXPECT_NEAR(runway->extra1, 151, 0.5);
    EXPECT_NEAR(runway->extra2, 180.3, 0.01);
    EXPECT_NEAR(runway->extra3, 11900, 0.5);
    EXPECT_EQ(runway->altitude, 132);

    // The comparison is exact, so the blank after ATIS counts. The record comes from the airport's
    // frequency list and carries the airport's name.
    const NavaidRecord* atis = find(NavaidType::Atis, "ATIS ");
    ASSERT_NE(atis, nullptr);
    EXPECT_NEAR(atis->frequency, 118.0, 1e-9);
    EXPECT_STREQ(atis->name, "Seattle Tacoma Intl");
}

} // namespace
} // namespace kiv
