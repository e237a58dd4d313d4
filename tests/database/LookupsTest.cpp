/*
 * Checks the searches that tie navaids together by position, ident and course: airports to names,
 * runways and ATIS to airports, ILS to runway ends. The first tests place a few records at known
 * distances to pin down limits, ties and fallbacks. The later ones generate a crowded world and
 * demand the same answers as plain scans over the records, so a faster search can't quietly miss
 * something. Searches that use the type indexes need RebuildTypeIndexes after the last Add, and a
 * quit by the user ends a search early.
 */
#include "database/KivDoc.h"
#include "support/AirportNames.h"
#include "support/ReferenceScan.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace kiv {
namespace {

// Degrees of latitude per metre on the program's sphere.
constexpr double kDegPerMetre = 1 / (6367311.80825677 * 0.01745329252);

class LookupsTest : public ::testing::Test {
protected:
    // Returns the position of the new record, which is the number the searches hand back, so tests
    // can compare results directly. For a runway, extra2 is the heading and extra3 the length in
    // feet; for an ILS, extra2 is the localizer course.
    int Add(NavaidType type, double lat, double lon, std::string_view ident = "", double extra2 = 0,
            double extra3 = 0, std::string_view name = "name") {
        doc.AddRecord(type, lat, lon, 0, 0, ident, name, 0, extra2, extra3, "");
        return doc.recordCount - 1;
    }
    void AddAirportName(const char* icao, double lat, double lon) {
        test::AddAirportName(doc, icao, lat, lon);
    }

    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

// The candidates lie 30, 10 and 40 m away, in that order. With the last argument false the first
// one within the limit wins, with true the closest, and a limit of 5 m leaves none. The VOR at the
// very spot has the wrong type.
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

// Idents match whatever their case or trailing spaces. At about 1.1 km per 0.01 degree, the usable
// records lie 1.1, 2.2 and 3.3 km away.
TEST_F(LookupsTest, FindByIdentNearPrefersTheTypeAndFallsBackToTheLastMatch) {
    const int ndb = Add(NavaidType::Ndb, 50.01, 8, "SEA ");
    const int vor = Add(NavaidType::Vor, 50.02, 8, "sea");
    Add(NavaidType::Vor, 50.09, 8, "SEA"); // 10 km away: too far
    const int later = Add(NavaidType::Waypoint, 50.03, 8, "SEA");
    // The NDB is nearer, but the requested type takes precedence over distance.
    EXPECT_EQ(doc.FindByIdentNear(50, 8, "SEA  ", static_cast<int>(NavaidType::Vor)), vor);
    EXPECT_EQ(doc.FindByIdentNear(50, 8, "SEA", 0), ndb);
    // No airport has this ident, so the last match in record order is returned, although it is the
    // farthest of those in range.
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
    // A latitude of 10.005 is about 0.6 km away, near enough under any name. At 10.05, about 5.6
    // km, the name must match too, ignoring case and trailing spaces. At 10.15, nearly 17 km, even
    // the right name doesn't help.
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
    // KBBB is closer at 100 m, but KAAA comes first in the list and its 300 m are within the 500 m
    // limit, so the search stops there.
    EXPECT_EQ(icao, "KAAA");
    // A search for a given airport record also writes the code it found into that record.
    EXPECT_STREQ(doc.records[static_cast<size_t>(airport)].ident, "KAAA");
}

TEST_F(LookupsTest, FindAirportIcaoOtherwiseTakesTheNearestNameWithIcaoCodesWinningTies) {
    const int airport = Add(NavaidType::Airport, 20, 20);
    AddAirportName("KDDD", 20 + 3000 * kDegPerMetre, 20);
    AddAirportName("ABC", 20 + 1000 * kDegPerMetre, 20);
    doc.RebuildTypeIndexes();
    std::string icao;
    ASSERT_TRUE(doc.FindAirportIcao(icao, 20, 20, airport));
    // Neither name is within 500 m, so distance decides: ABC at 1000 m beats KDDD at 3000 m
    // although it has only three letters.
    EXPECT_EQ(icao, "ABC");

    // The same distance on either side of the equator: whichever comes first,
    // the 4-letter code wins.
    for (bool icaoFirst : {false, true}) {
        doc.airportNames.clear();
        AddAirportName(icaoFirst ? "EFGH" : "XYZ", 1000 * kDegPerMetre, 0);
        AddAirportName(icaoFirst ? "XYZ" : "EFGH", -1000 * kDegPerMetre, 0);
        // Searching by position alone could also use the ident of a nearby airport, but the one
        // airport here lies 20 degrees off, so the names decide.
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
    // A failed search must leave the ident of the record empty.
    EXPECT_STREQ(doc.records[static_cast<size_t>(airport)].ident, "");
    doc.airportNamesLoaded = 0;
    AddAirportName("KNEAR", 20, 20);
    // Cleared again after the name was added, so the flag is surely 0 at the call whatever the
    // helper does to it. A matching name in the list must not count without it.
    doc.airportNamesLoaded = 0;
    EXPECT_FALSE(doc.FindAirportIcao(icao, 20, 20, airport)) << "airports.dat not read";
}

TEST_F(LookupsTest, FindAirportIcaoByPositionUsesTheNearestAirportsIdent) {
    Add(NavaidType::Airport, 20, 20, "KSEA");
    Add(NavaidType::Airport, 21, 21, "KPDX");
    doc.RebuildTypeIndexes();
    std::string icao;
    // At 4000 m from KSEA the ident of the airport itself is the answer, with no name list needed.
    ASSERT_TRUE(doc.FindAirportIcao(icao, 20 + 4000 * kDegPerMetre, 20, kPositionOnly));
    EXPECT_EQ(icao, "KSEA");
    EXPECT_FALSE(doc.FindAirportIcao(icao, 20 + 6000 * kDegPerMetre, 20, kPositionOnly))
        << "beyond 5000 m and no airports.dat";
}

// At latitude 30, 0.01 degree of longitude is about 960 m. The runway at 30.04 is therefore some
// 3.9 km from home but 1.9 km from the neighbour, and belongs to the latter.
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
    // Holds one byte per record, looked up by record position and not by position among the
    // runways. A 1 leaves that record out, and an empty span excludes nothing.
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
    // A result of -1 tells an aborted search from one that found 0 runways.
    EXPECT_EQ(doc.FindRunwaysForAirport(home, found, {}), -1);
}

// The runway is 10000 ft, or 3048 m, long, and 0.01 degree of longitude is about 850 m here. IWST
// and IEST are 1.7 km out and fit, while IFAR at 8.5 km is too far. IOFF is nearest of the four,
// but its course rules it out.
TEST_F(LookupsTest, FindIlsForRunwayMatchesEachEndByCourseAndLocalizer) {
    // Runway 09/27, 10000 ft, centered at (40, 40).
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
    // The low end is the one approached along the runway's own heading: IWST lies to the west with
    // course 90. IEST serves the opposite direction, 270.
    EXPECT_EQ(low, west);
    EXPECT_EQ(high, east);

    std::vector<uint8_t> exclude(doc.records.size(), 0);
    exclude[static_cast<size_t>(east)] = 1;
    EXPECT_EQ(doc.FindIlsForRunway(runway, low, high, exclude), 1);
    // Without IEST the high end must be overwritten with kNoRecord, not left at the value of the
    // previous call.
    EXPECT_EQ(high, kNoRecord);

    // ILON is only about 560 m away, well within the 8000 ft length, so it is the course that
    // keeps it out.
    EXPECT_EQ(doc.FindIlsForRunway(lone, low, high, {}), 0);
    EXPECT_EQ(low, kNoRecord);
    EXPECT_EQ(high, kNoRecord);
    EXPECT_EQ(doc.FindIlsForRunway(west, low, high, {}), 0) << "not a runway";
}

TEST_F(LookupsTest, FindNearestGivesUpWhenTheUserQuits) {
    Add(NavaidType::Vor, 1, 1);
    doc.RebuildTypeIndexes();
    // Makes the notifier report a quit at the first pump, which happens inside the search. The VOR
    // is then not returned although it would match, and the document remembers the quit.
    notifier.quitAtPump = 1;
    EXPECT_EQ(doc.FindNearest(0, 0, NavaidType::Vor), kNoRecord);
    EXPECT_EQ(doc.quitRequested, 1);
}

// A world made to catch a grid that misses something: clusters of airports
// with runways, ATIS and ILS around them, some across the date line and next
// to the poles, and records from damaged files far outside the earth's range.
class IndexedLookupsTest : public ::testing::Test {
protected:
    // Fills an empty document with 8 towns of 30 airports, each airport with 3 runways and each
    // runway with an ATIS and an ILS: 2400 records, plus 24 damaged ones. The seed fixes the
    // sequence of draws, so adding or moving a draw changes the whole world after it. The standard
    // leaves the distributions' algorithms open, so don't rely on exact counts.
    void Build(uint32_t seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        std::normal_distribution<double> near(0, 0.03);
        const std::vector<std::pair<double, double>> towns = {
            {47.5, -122.3}, {0.1, 179.95}, {-0.1, -179.97}, {89.8, 10},
            {-89.9, -100},  {51.5, 0.0},   {35.0, 139.0},   {89.6, -170}};
        // The spread is 0.03 degree times scale: about 33 km for airports at scale 10, and 4 km
        // for runways at 1.2, so that many land on both sides of a 5 km limit. Values past a pole
        // or the date line are left unwrapped. The braces fix the order of the two draws, latitude
        // first.
        const auto jitter = [&](double lat, double lon, double scale) {
            return std::pair{lat + near(random) * scale, lon + near(random) * scale};
        };
        for (const auto& [lat, lon] : towns)
            for (int i = 0; i < 30; ++i) {
                const auto [aLat, aLon] = jitter(lat, lon, 10);
                Add(NavaidType::Airport, aLat, aLon);
                for (int r = 0; r < 3; ++r) {
                    const auto [rLat, rLon] = jitter(aLat, aLon, 1.2);
                    const double heading = std::floor(unit(random) * 360);
                    const int runway = Add(NavaidType::Runway, rLat, rLon, "09", heading,
                                           4000 + unit(random) * 8000);
                    Add(NavaidType::Atis, rLat + near(random), rLon);
                    // An ILS at either end, its localizer within a few degrees.
                    const NavaidRecord strip = doc.records[static_cast<size_t>(runway)];
                    double iLat = strip.lat, iLon = strip.lon;
                    // Picks the runway end. For heading 90 and side 0 the offset goes towards 270,
                    // so the ILS stands to the west and is flown with course 90; side 180 puts it
                    // to the east.
                    const double side = unit(random) < 0.5 ? 0 : 180;
                    OffsetPosition(0.6, strip.extra2 + side + 180, iLat, iLon);
                    // The course is measured from the ILS itself, because near the poles the
                    // bearing changes markedly along even a short line. The draw added below turns
                    // it by up to 4.5 degrees either way.
                    const double course =
                        GreatCircleDistanceAndCourse(iLat, iLon, strip.lat, strip.lon).course;
                    // Adding can reallocate the records, which is why strip is a copy and not a
                    // reference.
                    Add(NavaidType::Ils, iLat, iLon, "I", course + (unit(random) - 0.5) * 9);
                }
            }
        // Three bad values, four types and two coordinates give 24 records. The longitudes are
        // multiplied by 4 because 95 would be a valid one, while 380 is not.
        for (double junk : {std::nan(""), 95.0, 1e6})
            for (NavaidType type :
                 {NavaidType::Airport, NavaidType::Runway, NavaidType::Atis, NavaidType::Ils}) {
                Add(type, junk, 10);
                Add(type, 47.5, junk * 4);
            }
        doc.RebuildTypeIndexes();
        // Sized after the last Add so that it covers every record; about one in ten is then marked
        // as excluded.
        exclude.assign(doc.records.size(), 0);
        for (uint8_t& byte : exclude) byte = unit(random) < 0.1 ? 1 : 0;
        for (const auto& [lat, lon] : towns)
            for (int i = 0; i < 40; ++i) {
                const auto [nLat, nLon] = jitter(lat, lon, 2);
                AirportNameEntry entry;
                // Every third name gets a three-character code such as X03 and the rest four, such
                // as K004, so both kinds compete for the same airports.
                std::snprintf(entry.icao, sizeof entry.icao, i % 3 == 0 ? "X%02d" : "K%03d", i);
                entry.lat = static_cast<float>(nLat);
                entry.lon = static_cast<float>(nLon);
                doc.airportNames.push_back(entry);
            }
        // The names were put in by hand, and without this flag the search would ignore them.
        doc.airportNamesLoaded = 1;
    }
    int Add(NavaidType type, double lat, double lon, std::string_view ident = "", double extra2 = 0,
            double extra3 = 0) {
        doc.AddRecord(type, lat, lon, 0, 0, ident, "name", 0, extra2, extra3, "");
        return doc.recordCount - 1;
    }

    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    std::vector<uint8_t> exclude;
};

TEST_F(IndexedLookupsTest, AirportBoundRecordsEqualAFullWalk) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        // Build only appends records, so those of the previous seed have to go first.
        doc.ClearDatabase();
        Build(seed);
        std::vector<int> found;
        size_t runwaysFound = 0;
        for (const int32_t airport : doc.airportIndex) {
            for (std::span<const uint8_t> skip :
                 {std::span<const uint8_t>{}, std::span<const uint8_t>{exclude}}) {
                ASSERT_GE(doc.FindRunwaysForAirport(airport, found, skip), 0);
                // Comparing the vectors checks the order of the results as well as their content.
                EXPECT_EQ(found, test::FindRunwaysForAirportByScan(doc, airport, skip))
                    << "airport " << airport << " seed " << seed;
                runwaysFound += found.size();
                doc.FindAtisForAirport(airport, found, skip);
                EXPECT_EQ(found, test::FindAtisForAirportByScan(doc, airport, skip))
                    << "airport " << airport << " seed " << seed;
            }
        }
        // Guards against two empty answers agreeing. A runway goes to its nearest airport, so it
        // counts about once per pass, and exceeding the number of runways takes both passes, with
        // and without exclusions.
        EXPECT_GT(runwaysFound, doc.runwayIndex.size()) << "the world binds runways";
    }
}

TEST_F(IndexedLookupsTest, RunwayIlsAndTheCourseLeftBehindEqualAFullWalk) {
    Build(4);
    int withIls = 0;
    for (const int32_t runway : doc.runwayIndex) {
        for (std::span<const uint8_t> skip :
             {std::span<const uint8_t>{}, std::span<const uint8_t>{exclude}}) {
            // Resets the stored course before each call, as it would otherwise carry over from the
            // previous runway. The scan starts from the same -1, so the value left behind can be
            // compared even when no course was computed.
            doc.courseKeeper().lastCourse = -1;
            int low = 0, high = 0;
            const int count = doc.FindIlsForRunway(runway, low, high, skip);
            const test::IlsEnds expected = test::FindIlsForRunwayByScan(doc, runway, skip, -1);
            EXPECT_EQ(low, expected.lowEnd) << runway;
            EXPECT_EQ(high, expected.highEnd) << runway;
            // kNoRecord is negative, so this counts the ends that received an ILS.
            EXPECT_EQ(count, (low >= 0) + (high >= 0));
            EXPECT_EQ(doc.courseKeeper().lastCourse, expected.lastCourse) << runway;
            withIls += count > 0;
        }
    }
    EXPECT_GT(withIls, 100) << "the world gives runways their ILS";
}

TEST_F(IndexedLookupsTest, AirportNamesEqualAFullWalkWithOrWithoutTheirGrid) {
    Build(5);
    // The search writes codes into the airport records, so the second pass needs the original
    // idents back. Positions don't change, and the type indexes stay valid.
    const std::vector<NavaidRecord> pristine = doc.records;
    for (bool indexed : {false, true}) {
        doc.records = pristine;
        std::optional<CKivDoc::IndexedAirportNames> grid;
        // The optional keeps the name grid alive through the whole airport loop and drops it at
        // the end of the pass; the first pass runs without one.
        if (indexed) grid.emplace(doc);
        int named = 0;
        for (const int32_t airport : doc.airportIndex) {
            // A copy taken before the search, which may change the record.
            const NavaidRecord port = doc.records[static_cast<size_t>(airport)];
            std::string expected, icao;
            const bool found = test::FindAirportNameByScan(doc, port.lat, port.lon, expected);
            EXPECT_EQ(doc.FindAirportIcao(icao, port.lat, port.lon, airport), found) << airport;
            // The text is compared only on success, since a failed search promises nothing about
            // it.
            if (found) {
                EXPECT_EQ(icao, expected) << airport;
            }
            named += found;
        }
        EXPECT_GT(named, 100) << indexed;
    }
}

TEST(IndexedLookupsQuit, AQuitEndsTheRunwaySearchUnlessNoRunwayIsLeftToWalk) {
    // The nearest-airport check of the first runway sees the user quit.
    struct Case {
        int runways;
        std::vector<uint8_t> exclude;
        int expected;
    };
    // With one runway the quit comes during its own check and nothing is left to walk, so the
    // result is 0. With two, the walk notices the quit at the second and returns -1. That holds
    // even if the second is excluded, so the quit is tested before the exclusion.
    for (const auto& [runways, exclude, expected] :
         {Case{1, {}, 0}, Case{2, {}, -1}, Case{2, {0, 0, 1}, -1}}) {
        RecordingNotifier quitting;
        quitting.quitAtPump = 1;
        CKivDoc doc{"/nonexistent", quitting};
        // The airport is record 0 and the runways follow from 1, so the third exclusion byte above
        // stands for the second runway.
        doc.AddRecord(NavaidType::Airport, 10, 10, 0, 0, "", "a", 0, 0, 0, "");
        for (int i = 1; i <= runways; ++i)
            doc.AddRecord(NavaidType::Runway, 10, 10 + 0.01 * i, 0, 0, "", "r", 0, 0, 0, "");
        doc.RebuildTypeIndexes();
        std::vector<int> found;
        EXPECT_EQ(doc.FindRunwaysForAirport(0, found, exclude), expected) << runways;
        EXPECT_EQ(doc.quitRequested, 1);
        // Once the quit is recorded, even the single-runway case returns -1, because the search
        // stops before its first runway.
        EXPECT_EQ(doc.FindRunwaysForAirport(0, found, exclude), -1) << "quit already seen";
    }
}

} // namespace
} // namespace kiv
