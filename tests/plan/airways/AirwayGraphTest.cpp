/*
 * Checks how the airway graph is made from database records: which segment ends merge into one
 * node, which fix names a node, what edges come out and when the cache builds anew. The tests lay
 * down a few records with Segment and Fix, then call Build and compare the graph with what the
 * layout demands. Record numbers returned while laying down are what nodes and edges are expected
 * to refer to. A loop that tries several layouts clears the document before each.
 */
#include "plan/airways/AirwayGraph.h"

#include "database/KivDoc.h"
#include "geo/Geodesy.h"
#include "plan/GpsFix.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <string>

namespace kiv {
namespace {

class AirwayGraphTest : public ::testing::Test {
protected:
    // Gives back the number of the new record, which an edge made from it reports as its segment.
    // The airway goes in as both identifier and name, the far end in the record's extra
    // coordinates.
    int Segment(const std::string& airway, double lat1, double lon1, double lat2, double lon2) {
        doc.AddRecord(NavaidType::RouteSegment, lat1, lon1, 0, 0, airway, airway, 0, lat2, lon2,
                      "");
        return static_cast<int>(doc.records.size()) - 1;
    }
    int Fix(NavaidType type, const std::string& ident, double lat, double lon) {
        doc.AddRecord(type, lat, lon, 0, 0, ident, ident, 0, 0, 0, "");
        return static_cast<int>(doc.records.size()) - 1;
    }
    AirwayGraph Build() {
        // Segment and Fix only append records, so the type indexes are renewed here in one go.
        // Records added after this call need another Build.
        doc.RebuildTypeIndexes();
        return AirwayGraph::Build(doc);
    }
    // The node whose position is (lat, lon) exactly; -1 when none.
    static int NodeAt(const AirwayGraph& graph, double lat, double lon) {
        // Exact comparison works because a node takes its coordinates unchanged from a segment end
        // or a fix.
        for (size_t n = 0; n < graph.NodeCount(); ++n)
            if (graph.Node(static_cast<int32_t>(n)).lat == lat &&
                graph.Node(static_cast<int32_t>(n)).lon == lon)
                return static_cast<int>(n);
        return -1;
    }

    RecordingNotifier notifier;
    // The directory doesn't exist: the records of these tests live in memory. The cache test,
    // which creates a GPS fix, makes a document with a real directory of its own.
    CKivDoc doc{"/nonexistent", notifier};
};

TEST_F(AirwayGraphTest, EndsCloserThanAThousandthOfADegreeAreOneNode) {
    // Pairs of segments, the second starting where the first ends give or take (dLat, dLon).
    struct Case {
        double dLat, dLon;
        size_t nodes;
    };
    // The limit holds for each axis by itself: 0.0009 on both is 0.0013 along the diagonal and
    // still one node, while 0.0005 in latitude doesn't help when longitude is 0.5 off. Three nodes
    // are the two outer ends and the shared one.
    for (auto [dLat, dLon, nodes] :
         {Case{0, 0, 3}, Case{0.0009, 0.0009, 3}, Case{-0.0009, 0, 3}, Case{0.0011, 0, 4},
          Case{0, -0.0011, 4}, Case{0.0005, 0.5, 4}}) {
        doc.ClearDatabase();
        Segment("V1", 10, 10.5, 10, 11.5);
        Segment("V1", 10 + dLat, 11.5 + dLon, 10, 12.5);
        const AirwayGraph graph = Build();
        EXPECT_EQ(graph.NodeCount(), nodes) << dLat << ", " << dLon;
        EXPECT_EQ(graph.SegmentCount(), 2u);
    }
}

TEST_F(AirwayGraphTest, EndsMeetOrNotWhereverTheyLieOnTheEarth) {
    // Random places, near the poles and the date line too, and a second end
    // at a random offset just inside or just outside the distance.
    std::mt19937 random(3);
    // The bases stop 0.01 short of the poles and the date line, so that adding at most 0.0015
    // keeps the second end on the earth; beyond it the segment would be left out and the count
    // would be wrong.
    std::uniform_real_distribution<double> lat(-89.99, 89.99), lon(-179.99, 179.99),
        inside(-0.000999, 0.000999), outside(0.0010001, 0.0015), sign(-1, 1);
    for (int trial = 0; trial < 400; ++trial) {
        const double baseLat = lat(random), baseLon = lon(random);
        const bool apart = trial % 2 == 1;
        double dLat = inside(random), dLon = inside(random);
        // One axis outside is enough to part the ends: latitude in trials 1, 5, 9 and longitude in
        // 3, 7, 11, to a random side. The other axis stays inside.
        if (apart) (trial % 4 == 1 ? dLat : dLon) = std::copysign(outside(random), sign(random));
        doc.ClearDatabase();
        // The far ends lie 5 degrees away and 1 degree of longitude from each other, so they
        // always add two nodes, and the near ends one or two more.
        const double farLat = baseLat > 0 ? baseLat - 5 : baseLat + 5;
        Segment("V1", baseLat, baseLon, farLat, baseLon);
        Segment("V1", baseLat + dLat, baseLon + dLon, farLat,
                baseLon > 0 ? baseLon - 1 : baseLon + 1);
        EXPECT_EQ(Build().NodeCount(), apart ? 4u : 3u)
            << baseLat << ", " << baseLon << " + " << dLat << ", " << dLon;
    }
}

TEST_F(AirwayGraphTest, EndsThatTouchThroughAThirdAreOneNodeWhateverTheirOrder) {
    // A and C are 0.0016 apart; B, 0.0008 from each, joins them.
    const double a = 20, b = 20.0008, c = 20.0016;
    // In the last order the joining end comes when the other two are already separate, so two
    // existing groups have to become one.
    for (const auto& order : {std::array{a, b, c}, std::array{c, a, b}, std::array{a, c, b}}) {
        doc.ClearDatabase();
        for (const double lon : order) Segment("J2", 30, lon, 31, lon);
        const AirwayGraph graph = Build();
        // One node at latitude 30 and three at 31 (0.0008 apart pairwise
        // there too, so those are one node as well).
        EXPECT_EQ(graph.NodeCount(), 2u) << order[0] << " " << order[1] << " " << order[2];
        ASSERT_EQ(graph.NodeCount(), 2u);
        // Three segments between the same two nodes stay three edges; merging nodes doesn't merge
        // segments.
        EXPECT_EQ(graph.EdgesOf(0).size(), 3u);
        // The node lies at the first end met.
        EXPECT_EQ(graph.Node(0).lon, order[0]);
    }
}

TEST_F(AirwayGraphTest, TheNearestFixNamesANodeAVorFirstOnATie) {
    // Each node of the line of segments with the fixes around it.
    Segment("V3", 40, 0, 40, 1);
    Segment("V3", 40, 1, 40, 2);
    Segment("V3", 40, 2, 40, 3);
    Segment("V3", 40, 3, 40, 4);
    Segment("V3", 40, 4, 40, 5);
    // Exactly on the segment end, so it beats the VOR half a thousandth away: type matters only
    // between fixes equally near.
    const int wptA = Fix(NavaidType::Waypoint, "WPTA", 40, 0);
    Fix(NavaidType::Vor, "VORA", 40.0005, 0); // farther than the waypoint
    Fix(NavaidType::Waypoint, "WPTB", 40, 1);
    Fix(NavaidType::Ndb, "NDBB", 40, 1);
    // The last added of three at the same spot, so it can win by its type but not by its place
    // among the records.
    const int vorB = Fix(NavaidType::Vor, "VORB", 40, 1);
    Fix(NavaidType::Waypoint, "WPTC", 40, 2);
    const int ndbC = Fix(NavaidType::Ndb, "NDBC", 40, 2);
    Fix(NavaidType::Waypoint, "FARD", 40.0011, 3); // too far to name it
    Fix(NavaidType::GpsFix, "1", 40, 3);           // not a fix that names nodes
    Fix(NavaidType::Airport, "KXXX", 40, 3);
    // Two waypoints as near (the offsets are exact in binary): the earlier record.
    const double off = 0.000244140625;
    // The node moves to this fix, so the case below looks for it at 40.0004, 4 + off and no longer
    // at the segment end 40, 4.
    const int firstE = Fix(NavaidType::Waypoint, "EEEE1", 40.0004, 4 + off);
    Fix(NavaidType::Waypoint, "EEEE2", 40.0004, 4 - off);
    const AirwayGraph graph = Build();
    ASSERT_EQ(graph.NodeCount(), 6u);
    struct Case {
        double lat, lon;
        int fix;
    };
    for (auto [lat, lon, fix] :
         {Case{40, 0, wptA}, Case{40, 1, vorB}, Case{40, 2, ndbC}, Case{40, 3, kNoRecord},
          Case{40.0004, 4 + off, firstE}, Case{40, 5, kNoRecord}}) {
        const int node = NodeAt(graph, lat, lon);
        // Stops before -1 is used as a node number.
        ASSERT_GE(node, 0) << lat << ", " << lon << ": the node lies at its fix, else its end";
        EXPECT_EQ(graph.Node(node).fix, fix) << lat << ", " << lon;
    }
}

TEST_F(AirwayGraphTest, EachSegmentIsAnEdgeEachWayWithItsAirwayAndLength) {
    const int v1 = Segment("V1", 45, -120, 46, -121);
    const int j5 = Segment("J5  ", 46, -121, 45, -122); // the name's blanks are cut
    const int v1b = Segment("V1", 45, -122, 45, -120);
    const AirwayGraph graph = Build();
    ASSERT_EQ(graph.NodeCount(), 3u);
    // An airway is listed once, in the order first met, however many segments carry its name.
    EXPECT_EQ(graph.AirwayNames(), (std::vector<std::string>{"V1", "J5"}));
    // Every edge: (from node, to node, airway, segment).
    std::multiset<std::tuple<int, int, std::string, int>> edges;
    for (int32_t n = 0; n < 3; ++n)
        for (const AirwayEdge& edge : graph.EdgesOf(n)) {
            edges.emplace(n, edge.to, graph.AirwayName(edge.airway), edge.segment);
            const AirwayNode &a = graph.Node(n), &b = graph.Node(edge.to);
            // The way back is measured with its ends swapped, which may change the last bits; this
            // comparison allows a few of them.
            EXPECT_DOUBLE_EQ(edge.metres, GreatCircleMetres(a.lat, a.lon, b.lat, b.lon));
        }
    const int n0 = NodeAt(graph, 45, -120), n1 = NodeAt(graph, 46, -121),
              n2 = NodeAt(graph, 45, -122);
    EXPECT_EQ(edges, (std::multiset<std::tuple<int, int, std::string, int>>{{n0, n1, "V1", v1},
                                                                            {n1, n0, "V1", v1},
                                                                            {n1, n2, "J5", j5},
                                                                            {n2, n1, "J5", j5},
                                                                            {n2, n0, "V1", v1b},
                                                                            {n0, n2, "V1", v1b}}));
}

TEST_F(AirwayGraphTest, SegmentsOffTheEarthOrBackToTheirStartAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each of these four has a single unusable coordinate, at the near end or the far one: that is
    // enough to drop the whole segment.
    Segment("BAD", 91, 0, 40, 0);
    Segment("BAD", 40, 0, 40, 181);
    Segment("BAD", nan, 0, 40, 0);
    Segment("BAD", 40, inf, 40, 0);
    Segment("LOOP", 40, 0, 40.0005, 0.0005); // both ends one node
    Segment("GOOD", 40, 0, 41, 0);
    const AirwayGraph graph = Build();
    EXPECT_EQ(graph.SegmentCount(), 1u);
    // A dropped segment leaves no trace of its airway's name either.
    EXPECT_EQ(graph.AirwayNames(), std::vector<std::string>{"GOOD"});
    size_t edges = 0;
    for (size_t n = 0; n < graph.NodeCount(); ++n)
        edges += graph.EdgesOf(static_cast<int32_t>(n)).size();
    // The one segment left, once each way.
    EXPECT_EQ(edges, 2u);
}

TEST_F(AirwayGraphTest, AnEmptyDatabaseGivesAnEmptyGraph) {
    const AirwayGraph graph = Build();
    EXPECT_EQ(graph.NodeCount(), 0u);
    EXPECT_EQ(graph.SegmentCount(), 0u);
}

TEST_F(AirwayGraphTest, TheCacheBuildsAgainOnlyWhenSegmentsOrFixesChange) {
    test::TempDir home;
    CKivDoc withHome(home.path(), notifier);
    withHome.AddRecord(NavaidType::RouteSegment, 40, 0, 0, 0, "V1", "V1", 0, 41, 0, "");
    withHome.RebuildTypeIndexes();
    AirwayGraphCache cache;
    EXPECT_EQ(cache.For(withHome).NodeCount(), 2u);
    // Nothing has changed since the call before, so the graph already made must serve.
    EXPECT_EQ(cache.For(withHome).NodeCount(), 2u);
    EXPECT_EQ(cache.Builds(), 1);

    // The database grows by a record here, so the number of records alone can't tell the cache
    // when to build.
    CreateGpsFix(withHome, 40, 0, "", ""); // a GPS fix names no node
    cache.For(withHome);
    EXPECT_EQ(cache.Builds(), 1);

    withHome.AddRecord(NavaidType::Waypoint, 40, 0, 0, 0, "NAMED", "NAMED", 0, 0, 0, "");
    // Indexes the one new record without renewing everything; the cache has to notice this way of
    // adding too.
    withHome.IndexNewRecord(static_cast<int>(withHome.records.size()) - 1);
    // The waypoint lies on the first end of the first segment, which is node 0, and is the last
    // record, after the GPS fix.
    EXPECT_EQ(cache.For(withHome).Node(0).fix, static_cast<int32_t>(withHome.records.size()) - 1);
    EXPECT_EQ(cache.Builds(), 2);

    // Starts where the first segment ends, so it adds one node and not two.
    withHome.AddRecord(NavaidType::RouteSegment, 41, 0, 0, 0, "V1", "V1", 0, 42, 0, "");
    withHome.RebuildTypeIndexes();
    EXPECT_EQ(cache.For(withHome).NodeCount(), 3u);
    EXPECT_EQ(cache.Builds(), 3);

    withHome.ClearDatabase();
    EXPECT_EQ(cache.For(withHome).NodeCount(), 0u);
    EXPECT_EQ(cache.Builds(), 4);

    // Both databases are empty at this point, so the cache has to tell them apart by more than
    // their contents.
    cache.For(doc); // another database
    EXPECT_EQ(cache.Builds(), 5);
}

} // namespace
} // namespace kiv
