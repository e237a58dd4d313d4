/*
 * Exercises the in-memory store of airports with their DPs and STARs, and the start-up load that
 * fills it. The first tests build the store by hand and check lookup, merging and the First/Next
 * cursors. The start-up tests put files in a temporary folder, set ages where the order matters
 * and call LoadAllProcedures, which chooses between dpstar.xml and its binary cache dpstar.xml.c
 * by date and content, then merges the other XML files over the result. Waypoint names such as
 * FROMXML and FROMCACHE show which source was read.
 */
#include "procedures/DpStarDb.h"

#include "support/ProcedureFixtures.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Airport;
using test::CacheWriter;
using test::Procedure;
using test::TempDir;

std::vector<std::string> Names(const std::vector<CDpStarProcedure>& procedures) {
    std::vector<std::string> names;
    for (const CDpStarProcedure& p : procedures) names.push_back(p.name);
    return names;
}

TEST(DpStarDb, FindsNamesWithoutTrailingBlanksOrLetterCase) {
    CDpStarDb db;
    // Blanks at the end are ignored in the stored name as well as in the name sought: "KSEA " here
    // is found both as "ksea" and with three blanks after it.
    db.AddAirport(Airport("KSEA ", {Procedure("Alpha1", {})}, {Procedure("Bravo2 ", {})}));
    db.AddAirport(Airport(" EGLL", {}));
    ASSERT_NE(db.FindAirport("ksea"), nullptr);
    EXPECT_EQ(db.FindAirport("KSEA   "), db.FindAirport("ksea"));
    EXPECT_EQ(db.FindAirport("KSE"), nullptr);
    EXPECT_EQ(db.FindAirport("EGLL"), nullptr) << "leading blanks count";
    EXPECT_NE(db.FindAirport(" egll"), nullptr);

    const CDpStarAirport& ksea = *db.FindAirport("KSEA");
    EXPECT_NE(ksea.FindDp("ALPHA1  "), nullptr);
    EXPECT_EQ(ksea.FindDp("Bravo2"), nullptr) << "DPs and STARs are separate lists";
    EXPECT_NE(ksea.FindStar("bravo2"), nullptr);
}

TEST(DpStarDb, AirportsAreFoundByNameWhetherAddedOrSetByHand) {
    CDpStarDb db;
    for (int i = 0; i < 1000; ++i) db.AddAirport(Airport("K" + std::to_string(i), {}));
    db.AddAirport(Airport("k7 ", {Procedure("LATER", {})})); // merges into K7
    ASSERT_EQ(db.airports.size(), 1000u);
    EXPECT_EQ(db.FindAirport("K999"), &db.airports[999]);
    EXPECT_NE(db.FindAirport("K7")->FindDp("LATER"), nullptr);
    EXPECT_EQ(db.FindAirport("K1000"), nullptr);

    CDpStarDb copy = db; // a copy finds its own airports, not the original's
    EXPECT_EQ(copy.FindAirport("K5"), &copy.airports[5]);

    // The list is public and is replaced here without AddAirport, so the two EGLL entries are not
    // merged. Lookup has to work from the list as it is now, not from what AddAirport last saw.
    db.airports = {Airport("EGLL", {}), Airport("egll", {Procedure("SECOND", {})})};
    ASSERT_NE(db.FindAirport("EGLL"), nullptr);
    EXPECT_EQ(db.FindAirport("EGLL"), &db.airports[0]) << "the first of a name";
    EXPECT_EQ(db.FindAirport("K5"), nullptr);
    db.airports[0].icao = "LFPG"; // renamed in place: the other of the name is found now
    EXPECT_EQ(db.FindAirport("EGLL"), &db.airports[1]);
    db.AddAirport(Airport("KSEA", {}));
    EXPECT_EQ(db.FindAirport("ksea"), &db.airports.back());
    db.Clear();
    EXPECT_EQ(db.FindAirport("KSEA"), nullptr);
}

TEST(DpStarDb, ALaterProcedureReplacesTheEarlierInPlace) {
    CDpStarDb db;
    db.AddAirport(Airport("KSEA", {Procedure("ALPHA1", {{"SEA", 1, 2}}), Procedure("BETA", {})},
                          {Procedure("ALPHA1", {{"STAR", 5, 6}})}));
    db.AddAirport(Airport(
        "ksea ", {Procedure("gamma", {}), Procedure("alpha1", {{"X", 3, 4}, {"Y", 5, 6}})}));

    ASSERT_EQ(db.airports.size(), 1u) << "a known airport is merged, not appended";
    const CDpStarAirport& ksea = db.airports[0];
    EXPECT_EQ(ksea.icao, "KSEA") << "the first spelling stays";
    // The new alpha1 takes ALPHA1's place along with its own spelling, BETA stays put, and gamma,
    // which is new, goes to the end.
    EXPECT_EQ(Names(ksea.dps.items), (std::vector<std::string>{"alpha1", "BETA", "gamma"}));
    const auto& waypoints = ksea.dps.items[0].waypoints.items;
    ASSERT_EQ(waypoints.size(), 2u);
    EXPECT_EQ(waypoints[1].name, "Y");
    EXPECT_EQ(waypoints[1].lat, 5);
    ASSERT_EQ(ksea.stars.items.size(), 1u);
    EXPECT_EQ(ksea.stars.items[0].waypoints.items[0].name, "STAR")
        << "the STAR of that name is untouched";
}

TEST(DpStarDb, IterationRestartsAtFirstAndEndsWithNothing) {
    CDpStarDb db;
    db.AddAirport(
        Airport("KSEA", {Procedure("A", {{"W1", 1, 1}, {"W2", 2, 2}}), Procedure("B", {})}));
    // The First and Next calls work through a const reference and Next takes no argument, so the
    // position is kept between calls. Two loops over the same list at once would disturb each
    // other.
    const CDpStarAirport& airport = db.airports[0];
    EXPECT_EQ(airport.FirstDp()->name, "A");
    EXPECT_EQ(airport.NextDp()->name, "B");
    EXPECT_EQ(airport.NextDp(), nullptr);
    // Asked twice, to show that the end holds and the cursor does not wrap round.
    EXPECT_EQ(airport.NextDp(), nullptr);
    EXPECT_EQ(airport.FirstDp()->name, "A") << "First resets the cursor";
    EXPECT_EQ(airport.FirstStar(), nullptr);

    const CDpStarProcedure& a = *airport.FindDp("A");
    EXPECT_EQ(a.FirstWaypoint()->name, "W1");
    EXPECT_EQ(a.NextWaypoint()->name, "W2");
    EXPECT_EQ(a.NextWaypoint(), nullptr);
}

// --- start-up ---------------------------------------------------------------------------

std::string ProcedureFile(std::string_view icao, std::string_view dp, std::string_view waypoint) {
    // The three values go in unescaped, so callers must pass text without XML's special
    // characters.
    return "<?xml version=\"1.0\"?>\n<DPs-STARs>\n<Airport icao=\"" + std::string(icao) +
           "\">\n<DP name=\"" + std::string(dp) + "\">\n<Waypoint name=\"" + std::string(waypoint) +
           "\" lat=\"1.5\" lon=\"2.5\"/>\n</DP>\n</Airport>\n</DPs-STARs>\n";
}

// Moves the write time back, so that the order of two files does not depend on how fast they were
// written or how finely the file system keeps time.
void SetAge(const std::string& path, int secondsAgo) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::seconds(secondsAgo));
}

// Gives null when the airport, the DP or its first waypoint is missing, so one check covers all
// three. The pointer leads into the store and must not be used after the store changes.
const CDpStarWaypoint* FirstWaypointOf(const CDpStarDb& db, std::string_view icao,
                                       std::string_view dp) {
    const CDpStarAirport* airport = db.FindAirport(icao);
    const CDpStarProcedure* procedure = airport ? airport->FindDp(dp) : nullptr;
    return procedure && !procedure->waypoints.items.empty() ? &procedure->waypoints.items[0]
                                                            : nullptr;
}

TEST(LoadAllProcedures, WithoutTheMainFileTheCacheIsWrittenEmpty) {
    TempDir home;
    RecordingNotifier notifier;
    CDpStarDb db;
    db.AddAirport(Airport("OLD", {}));
    db.LoadAllProcedures(home.path(), notifier);
    EXPECT_TRUE(db.airports.empty()) << "the store starts afresh";
    // The cache opens with the number of airports, so an empty store is four zero bytes and
    // nothing else.
    EXPECT_EQ(home.Read("dpstar.xml.c"), std::string(4, '\0'));
    EXPECT_TRUE(notifier.messages.empty());
}

TEST(LoadAllProcedures, ANewerCacheIsReadInsteadOfTheMainFile) {
    TempDir home;
    home.Write("dpstar.xml", ProcedureFile("KSEA", "XMLDP", "FROMXML"));
    home.Write("dpstar.xml.c",
               CacheWriter().Int(1).OneDpAirport("KSEA", "CACHEDP", "FROMCACHE").bytes);
    SetAge(home.File("dpstar.xml"), 60);
    RecordingNotifier notifier;
    CDpStarDb db;
    db.LoadAllProcedures(home.path(), notifier);
    ASSERT_NE(FirstWaypointOf(db, "KSEA", "CACHEDP"), nullptr);
    EXPECT_EQ(FirstWaypointOf(db, "KSEA", "CACHEDP")->name, "FROMCACHE");
    EXPECT_EQ(FirstWaypointOf(db, "KSEA", "XMLDP"), nullptr);
}

TEST(LoadAllProcedures, AnOlderOrDamagedCacheIsRebuiltFromTheMainFile) {
    // Serves twice: as the source of damaged caches and as the exact bytes that the rebuilt cache
    // must have.
    const std::string good = CacheWriter().Int(1).OneDpAirport("KSEA", "XMLDP", "FROMXML").bytes;
    struct Case {
        std::string label;
        std::string cache;
        bool cacheOlder;
    };
    for (const auto& [label, cache, cacheOlder] :
         {Case{"older", CacheWriter().Int(1).OneDpAirport("KSEA", "CACHEDP", "FROMCACHE").bytes,
               true},
          Case{"cut short", good.substr(0, good.size() - 3), false},
          Case{"trailing bytes", good + "x", false}, Case{"empty file", "", false}}) {
        TempDir home;
        home.Write("dpstar.xml", ProcedureFile("KSEA", "XMLDP", "FROMXML"));
        home.Write("dpstar.xml.c", cache);
        // The damaged caches are kept newer than the main file, so their content alone can cause
        // the refusal; the older one is well-formed and loses by date.
        SetAge(home.File(cacheOlder ? "dpstar.xml.c" : "dpstar.xml"), 60);
        RecordingNotifier notifier;
        CDpStarDb db;
        db.LoadAllProcedures(home.path(), notifier);
        ASSERT_EQ(db.airports.size(), 1u) << label;
        EXPECT_NE(FirstWaypointOf(db, "KSEA", "XMLDP"), nullptr) << label;
        // A CACHEDP left in from the older cache would make this two.
        EXPECT_EQ(db.airports[0].dps.items.size(), 1u) << label;
        EXPECT_EQ(home.Read("dpstar.xml.c"), good) << label;
    }
}

TEST(LoadAllProcedures, AFailedMainFileIsNotReportedAgainUntilItChanges) {
    TempDir home;
    home.Write("dpstar.xml", "<DPs-STARs><Airport icao=\"KSEA\"></DPs-STARs>");
    SetAge(home.File("dpstar.xml"), 60);
    RecordingNotifier first;
    CDpStarDb db;
    db.LoadAllProcedures(home.path(), first);
    EXPECT_EQ(first.messages.size(), 1u);
    // The failed load still leaves a cache, and it is newer than the main file aged above. The
    // next load therefore reads the empty cache and does not parse the bad file again.
    EXPECT_EQ(home.Read("dpstar.xml.c"), std::string(4, '\0'));

    RecordingNotifier second;
    db.LoadAllProcedures(home.path(), second);
    EXPECT_TRUE(second.messages.empty()) << "the empty cache is newer";
    EXPECT_TRUE(db.airports.empty());
}

TEST(LoadAllProcedures, EveryOtherXmlFileIsMergedInNameOrder) {
    TempDir home;
    home.Write("dpstar.xml", ProcedureFile("KSEA", "ALPHA", "MAIN"));
    home.Write("b.xml", ProcedureFile("KSEA", "alpha", "FROMB"));
    // The extension matches in either case, while notes.xml.bak and the folder named folder.xml
    // are passed over. The main file goes first although its name sorts after b.xml: ALPHA is
    // MAIN, then FROMA, then FROMB.
    home.Write("a.XML", ProcedureFile("KSEA", "ALPHA", "FROMA"));
    home.Write("c.xml", ProcedureFile("EGLL", "BIG", "FROMC"));
    home.Write("notes.xml.bak", ProcedureFile("KSEA", "ALPHA", "BACKUP"));
    std::filesystem::create_directory(home.File("folder.xml"));
    RecordingNotifier notifier;
    CDpStarDb db;
    db.LoadAllProcedures(home.path(), notifier);
    ASSERT_EQ(db.airports.size(), 2u);
    EXPECT_EQ(db.airports[0].icao, "KSEA");
    EXPECT_EQ(db.airports[1].icao, "EGLL");
    ASSERT_EQ(db.airports[0].dps.items.size(), 1u);
    EXPECT_EQ(db.airports[0].dps.items[0].name, "alpha");
    EXPECT_EQ(FirstWaypointOf(db, "KSEA", "ALPHA")->name, "FROMB") << "a.XML, then b.xml";
    EXPECT_TRUE(notifier.messages.empty());
}

TEST(LoadAllProcedures, TheMainFileInCapitalsIsReadOnceThroughItsCache) {
    TempDir home;
    home.Write("DPSTAR.XML", ProcedureFile("KSEA", "ALPHA", "MAIN"));
    RecordingNotifier notifier;
    CDpStarDb db;
    db.LoadAllProcedures(home.path(), notifier);
    ASSERT_EQ(db.airports.size(), 1u);
    EXPECT_EQ(db.airports[0].dps.items.size(), 1u);
    // The cache keeps its lower-case name even though the main file is spelled in capitals.
    EXPECT_EQ(home.Read("dpstar.xml.c"),
              CacheWriter().Int(1).OneDpAirport("KSEA", "ALPHA", "MAIN").bytes);
}

} // namespace
} // namespace kiv
