/*
 * Checks the binary cache of the procedure store. The expected bytes are built by hand with
 * CacheWriter and compared with what SaveCache writes, then given to LoadCache, so writing and
 * reading are each tested against the layout and not merely against each other. Loading merges
 * into the store, but only when the bytes read cleanly from the first to the last.
 */
#include "procedures/DpStarDb.h"
#include "support/ProcedureFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Airport;
using test::CacheWriter;
using test::Procedure;
using test::TempDir;

// KSEA with one DP of two waypoints and one STAR of one, then EGLL with nothing.
std::string TwoAirportCache() {
    // Each count stands before its items: airports, then for each airport its name, its DPs and
    // its STARs. EGLL still needs its two zero counts.
    return CacheWriter()
        .Int(2)
        .Text("KSEA")
        .Int(1)
        .Text("SUMMA1")
        .Int(2)
        .Text("SEA")
        .Real(47.435)
        .Real(-122.31)
        .Text("SUMMA")
        .Real(47.7)
        .Real(-122.5)
        .Int(1)
        .Text("GLASR2")
        .Int(1)
        .Text("GLASR")
        .Real(48)
        .Real(-121)
        .Text("EGLL")
        .Int(0)
        .Int(0)
        .bytes;
}

// The same data as TwoAirportCache, held as objects. The two have to be changed together.
CDpStarDb TwoAirportStore() {
    CDpStarDb db;
    db.AddAirport(
        Airport("KSEA", {Procedure("SUMMA1", {{"SEA", 47.435, -122.31}, {"SUMMA", 47.7, -122.5}})},
                {Procedure("GLASR2", {{"GLASR", 48, -121}})}));
    db.AddAirport(Airport("EGLL", {}));
    return db;
}

TEST(DpStarCache, IsWrittenInItsLayout) {
    TempDir home;
    ASSERT_TRUE(TwoAirportStore().SaveCache(home.File("dpstar.xml.c")));
    EXPECT_EQ(home.Read("dpstar.xml.c"), TwoAirportCache());
}

TEST(DpStarCache, ReadsBackEveryField) {
    TempDir home;
    home.Write("dpstar.xml.c", TwoAirportCache());
    CDpStarDb db;
    ASSERT_TRUE(db.LoadCache(home.File("dpstar.xml.c")));
    ASSERT_EQ(db.airports.size(), 2u);
    EXPECT_EQ(db.airports[1].icao, "EGLL");
    const CDpStarAirport& ksea = db.airports[0];
    ASSERT_EQ(ksea.dps.items.size(), 1u);
    ASSERT_EQ(ksea.dps.items[0].waypoints.items.size(), 2u);
    const CDpStarWaypoint& summa = ksea.dps.items[0].waypoints.items[1];
    EXPECT_EQ(summa.name, "SUMMA");
    // Compared exactly on purpose: a coordinate narrowed to float on its way through the file
    // would fail here.
    EXPECT_EQ(summa.lat, 47.7);
    EXPECT_EQ(summa.lon, -122.5);
    ASSERT_EQ(ksea.stars.items.size(), 1u);
    EXPECT_EQ(ksea.stars.items[0].name, "GLASR2");
    EXPECT_EQ(ksea.stars.items[0].waypoints.items[0].lon, -121);
}

TEST(DpStarCache, ItsAirportsMergeIntoWhatIsThere) {
    TempDir home;
    home.Write("dpstar.xml.c", TwoAirportCache());
    CDpStarDb db;
    // EGLL is already present in small letters. The cached EGLL merges into it, so the old
    // spelling and the BPK procedure stay, and KSEA is appended behind it.
    db.AddAirport(Airport("egll", {Procedure("BPK", {})}));
    ASSERT_TRUE(db.LoadCache(home.File("dpstar.xml.c")));
    ASSERT_EQ(db.airports.size(), 2u);
    EXPECT_EQ(db.airports[0].icao, "egll");
    EXPECT_EQ(db.airports[0].dps.items.size(), 1u);
    EXPECT_EQ(db.airports[1].icao, "KSEA");
}

TEST(DpStarCache, ACacheThatDoesNotReadToItsEndIsNotTrusted) {
    const std::string good = TwoAirportCache();
    std::vector<std::pair<std::string, std::string>> damaged;
    // Tries a cut at each length from 0 to one byte short of the whole, so the data ends once
    // inside or before each field.
    for (size_t length = 0; length < good.size(); ++length)
        damaged.emplace_back("cut to " + std::to_string(length), good.substr(0, length));
    damaged.emplace_back("a byte too many", good + '\0');
    damaged.emplace_back("negative airport count", CacheWriter().Int(-1).bytes);
    damaged.emplace_back("huge airport count", CacheWriter().Int(0x7FFFFFFF).bytes);
    damaged.emplace_back("huge text", CacheWriter().Int(1).Int(0x7FFFFFF0).Text("KSEA").bytes);
    // The -4 stands where the length of the airport name belongs. The zeros after it would pass as
    // empty DP and STAR lists if the length were accepted.
    damaged.emplace_back("negative text length", CacheWriter().Int(1).Int(-4).Int(0).Int(0).bytes);
    // The waypoint count promises far more data than the four bytes that follow.
    damaged.emplace_back(
        "huge waypoint count",
        CacheWriter().Int(1).Text("KSEA").Int(1).Text("DP").Int(100000000).Int(0).bytes);
    for (const auto& [label, bytes] : damaged) {
        TempDir home;
        home.Write("dpstar.xml.c", bytes);
        CDpStarDb db;
        // An airport that was there before shows that a refused cache leaves the store as it was,
        // without the airports read up to the fault.
        db.AddAirport(Airport("LFPG", {}));
        EXPECT_FALSE(db.LoadCache(home.File("dpstar.xml.c"))) << label;
        ASSERT_EQ(db.airports.size(), 1u) << label;
        EXPECT_EQ(db.airports[0].icao, "LFPG") << label;
    }
}

TEST(DpStarCache, AMissingCacheIsNotRead) {
    TempDir home;
    CDpStarDb db;
    EXPECT_FALSE(db.LoadCache(home.File("dpstar.xml.c")));
}

} // namespace
} // namespace kiv
