#include "database/KivDoc.h"

#include <cstring>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// Degrees of latitude per metre on the program's sphere.
constexpr double kDegPerMetre = 1 / (6367311.80825677 * 0.01745329252);

class LookupsTest : public ::testing::Test {
protected:
    int Add(NavaidType type, double lat, double lon, std::string_view ident = "", double extra2 = 0,
            double extra3 = 0, std::string_view name = "name") {
        doc.AddRecord(type, lat, lon, 0, 0, ident, name, 0, extra2, extra3, "");
        return doc.recordCount - 1;
    }
    void AddAirportName(const char* icao, double lat, double lon) {
        AirportNameEntry entry;
        std::strncpy(entry.icao, icao, sizeof entry.icao - 1);
        entry.lat = static_cast<float>(lat);
        entry.lon = static_cast<float>(lon);
        doc.airportNames.push_back(entry);
        doc.airportNamesLoaded = 1;
    }

    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

TEST_F(LookupsTest, FindByTypeNearTakesTheFirstOrTheClosestMatch) {
    const int at30 = Add(NavaidType::Ndb, 10 + 30 * kDegPerMetre, 10);
    const int at10 = Add(NavaidType::Ndb, 10 + 10 * kDegPerMetre, 10);
    Add(NavaidType::Ndb, 10 + 40 * kDegPerMetre, 10);
    Add(NavaidType::Vor, 10, 10);
    EXPECT_EQ(doc.FindByTypeNear(NavaidType::Ndb, 10, 10, 50, false), at30);
    EXPECT_EQ(doc.FindByTypeNear(NavaidType::Ndb, 10, 10, 50, true), at10);
    EXPECT_EQ(doc.FindByTypeNear(NavaidType::Ndb, 10, 10, 5, true), kNoRecord);
    EXPECT_EQ(doc.FindByTypeNear(NavaidType::Airport, 10, 10, 50, true), kNoRecord);
}

TEST_F(LookupsTest, FindByIdentNearPrefersTheTypeAndFallsBackToTheLastMatch) {
    const int ndb = Add(NavaidType::Ndb, 50.01, 8, "SEA ");
    const int vor = Add(NavaidType::Vor, 50.02, 8, "sea");
    Add(NavaidType::Vor, 50.09, 8, "SEA"); // 10 km away: too far
    const int later = Add(NavaidType::Waypoint, 50.03, 8, "SEA");
    EXPECT_EQ(doc.FindByIdentNear(50, 8, "SEA  ", static_cast<int>(NavaidType::Vor)), vor);
    EXPECT_EQ(doc.FindByIdentNear(50, 8, "SEA", 0), ndb);
    EXPECT_EQ(doc.FindByIdentNear(50, 8, "Sea", static_cast<int>(NavaidType::Airport)), later);
    EXPECT_EQ(doc.FindByIdentNear(50, 8, "SEB", 0), kNoRecord);
}

TEST_F(LookupsTest, AirportExistsByDistanceOrByName) {
    Add(NavaidType::Airport, 10, 10, "", 0, 0, "Sea-Tac  ");
    Add(NavaidType::Vor, 20, 20);
    struct Case {
        const char* name;
        double lat;
        bool exists;
    };
    for (auto [name, lat, exists] :
         {Case{"Other", 10.005, true}, Case{"sea-tac", 10.05, true}, Case{"SEA-TAC ", 10.05, true},
          Case{"Other", 10.05, false}, Case{"Sea-Tac", 10.15, false}})
        EXPECT_EQ(doc.AirportExists(name, lat, 10), exists) << name << " at " << lat;
    EXPECT_FALSE(doc.AirportExists("name", 20, 20)) << "only airports count";
}

TEST_F(LookupsTest, FindAirportIcaoTakesAnIcaoCodeWithin500MetresAtOnce) {
    const int airport = Add(NavaidType::Airport, 20, 20);
    AddAirportName("KAAA", 20 + 300 * kDegPerMetre, 20);
    AddAirportName("KBBB", 20 + 100 * kDegPerMetre, 20);
    doc.RebuildTypeIndexes();
    std::string icao;
    ASSERT_TRUE(doc.FindAirportIcao(icao, 20, 20, airport));
    EXPECT_EQ(icao, "KAAA");
    EXPECT_STREQ(doc.records[static_cast<size_t>(airport)].ident, "KAAA");
}

TEST_F(LookupsTest, FindAirportIcaoOtherwiseTakesTheNearestNameWithIcaoCodesWinningTies) {
    const int airport = Add(NavaidType::Airport, 20, 20);
    AddAirportName("KDDD", 20 + 3000 * kDegPerMetre, 20);
    AddAirportName("ABC", 20 + 1000 * kDegPerMetre, 20);
    doc.RebuildTypeIndexes();
    std::string icao;
    ASSERT_TRUE(doc.FindAirportIcao(icao, 20, 20, airport));
    EXPECT_EQ(icao, "ABC");

    // The same distance on either side of the equator: whichever comes first,
    // the 4-letter code wins.
    for (bool icaoFirst : {false, true}) {
        doc.airportNames.clear();
        AddAirportName(icaoFirst ? "EFGH" : "XYZ", 1000 * kDegPerMetre, 0);
        AddAirportName(icaoFirst ? "XYZ" : "EFGH", -1000 * kDegPerMetre, 0);
        ASSERT_TRUE(doc.FindAirportIcao(icao, 0, 0, kPositionOnly));
        EXPECT_EQ(icao, "EFGH") << icaoFirst;
    }
}

TEST_F(LookupsTest, FindAirportIcaoFindsNothingBeyond20Kilometres) {
    const int airport = Add(NavaidType::Airport, 20, 20);
    AddAirportName("KFAR", 20 + 25000 * kDegPerMetre, 20);
    doc.RebuildTypeIndexes();
    std::string icao = "unchanged";
    EXPECT_FALSE(doc.FindAirportIcao(icao, 20, 20, airport));
    EXPECT_STREQ(doc.records[static_cast<size_t>(airport)].ident, "");
    doc.airportNamesLoaded = 0;
    AddAirportName("KNEAR", 20, 20);
    doc.airportNamesLoaded = 0;
    EXPECT_FALSE(doc.FindAirportIcao(icao, 20, 20, airport)) << "airports.dat not read";
}

TEST_F(LookupsTest, FindAirportIcaoByPositionUsesTheNearestAirportsIdent) {
    Add(NavaidType::Airport, 20, 20, "KSEA");
    Add(NavaidType::Airport, 21, 21, "KPDX");
    doc.RebuildTypeIndexes();
    std::string icao;
    ASSERT_TRUE(doc.FindAirportIcao(icao, 20 + 4000 * kDegPerMetre, 20, kPositionOnly));
    EXPECT_EQ(icao, "KSEA");
    EXPECT_FALSE(doc.FindAirportIcao(icao, 20 + 6000 * kDegPerMetre, 20, kPositionOnly))
        << "beyond 5000 m and no airports.dat";
}

TEST_F(LookupsTest, RunwaysAndAtisBelongToTheirNearestAirport) {
    const int home = Add(NavaidType::Airport, 30, 30);
    const int neighbour = Add(NavaidType::Airport, 30, 30.06);
    const int own = Add(NavaidType::Runway, 30, 30.01);
    Add(NavaidType::Runway, 30, 30.04); // within 5 km of home, but nearer the neighbour
    const int excluded = Add(NavaidType::Runway, 30, 29.99);
    Add(NavaidType::Runway, 30.2, 30); // 22 km away
    const int atis = Add(NavaidType::Atis, 30.001, 30);
    doc.RebuildTypeIndexes();

    std::vector<int> found;
    std::vector<uint8_t> exclude(doc.records.size(), 0);
    EXPECT_EQ(doc.FindRunwaysForAirport(home, found, exclude), 2);
    EXPECT_EQ(found, (std::vector<int>{own, excluded}));
    exclude[static_cast<size_t>(excluded)] = 1;
    EXPECT_EQ(doc.FindRunwaysForAirport(home, found, exclude), 1);
    EXPECT_EQ(found, std::vector<int>{own});
    EXPECT_EQ(doc.FindAtisForAirport(home, found, {}), 1);
    EXPECT_EQ(found, std::vector<int>{atis});
    EXPECT_EQ(doc.FindAtisForAirport(neighbour, found, {}), 0);
    EXPECT_EQ(doc.FindRunwaysForAirport(own, found, {}), 0) << "not an airport";

    doc.quitRequested = 1;
    EXPECT_EQ(doc.FindRunwaysForAirport(home, found, {}), -1);
}

TEST_F(LookupsTest, FindIlsForRunwayMatchesEachEndByCourseAndLocalizer) {
    // Runway 09/27, 10000 ft, centred at (40, 40).
    const int runway = Add(NavaidType::Runway, 40, 40, "09", 90, 10000);
    const int west = Add(NavaidType::Ils, 40, 39.98, "IWST", 90);
    const int east = Add(NavaidType::Ils, 40, 40.02, "IEST", 270);
    Add(NavaidType::Ils, 40, 39.99, "IOFF", 190); // localizer 100 degrees off the runway
    Add(NavaidType::Ils, 40, 39.9, "IFAR", 90);   // farther than the runway is long
    const int lone = Add(NavaidType::Runway, 45, 45, "18", 180, 8000);
    Add(NavaidType::Ils, 45.005, 45, "ILON", 280); // 100 degrees off both directions
    doc.RebuildTypeIndexes();

    int low = 0, high = 0;
    EXPECT_EQ(doc.FindIlsForRunway(runway, low, high, {}), 2);
    EXPECT_EQ(low, west);
    EXPECT_EQ(high, east);

    std::vector<uint8_t> exclude(doc.records.size(), 0);
    exclude[static_cast<size_t>(east)] = 1;
    EXPECT_EQ(doc.FindIlsForRunway(runway, low, high, exclude), 1);
    EXPECT_EQ(high, kNoRecord);

    EXPECT_EQ(doc.FindIlsForRunway(lone, low, high, {}), 0);
    EXPECT_EQ(low, kNoRecord);
    EXPECT_EQ(high, kNoRecord);
    EXPECT_EQ(doc.FindIlsForRunway(west, low, high, {}), 0) << "not a runway";
}

TEST_F(LookupsTest, FindNearestGivesUpWhenTheUserQuits) {
    Add(NavaidType::Vor, 1, 1);
    doc.RebuildTypeIndexes();
    notifier.quitAtPump = 1;
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::Vor), kNoRecord);
    EXPECT_EQ(doc.quitRequested, 1);
}

} // namespace
} // namespace kiv
