/*
 * Checks the search for the shortest way along airways, first on a network small enough to work
 * out by hand, then on a generated one where A* and Dijkstra are both held against an independent
 * reference search. Each fixture adds its segments to a document, renews the type indexes and
 * builds the graph, in that order. A query gives two places, the nodes where the way may enter and
 * leave, and the airways allowed; the length found runs from place to place, with the legs to the
 * first node and from the last.
 */
#include "plan/airways/AirwayPath.h"

#include "ReferenceSearch.h"
#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "support/SyntheticAirways.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace kiv {
namespace {

using test::ReferenceSearch;
using test::SyntheticAirways;

double Metres(double lat1, double lon1, double lat2, double lon2) {
    return GreatCircleMetres(lat1, lon1, lat2, lon2);
}

// A small network along the equator with a northern detour:
//   P0 - P1 - P2 - P3 on V1, and P0 - Q - P3 on J9, Q at 1N 1.5E.
class SmallNetwork : public ::testing::Test {
protected:
    SmallNetwork() {
        // In degrees V1 is 3 long from P0 to P3, and J9 is twice the root of 1 + 2.25, about 3.6.
        // V1 therefore wins unless it is forbidden. The ends are written identically, so they meet
        // in five nodes.
        Segment("V1", 0, 0, 0, 1);
        Segment("V1", 0, 1, 0, 2);
        Segment("V1", 0, 2, 0, 3);
        Segment("J9", 0, 0, 1, 1.5);
        Segment("J9", 1, 1.5, 0, 3);
        doc.RebuildTypeIndexes();
        graph = AirwayGraph::Build(doc);
    }
    void Segment(const char* airway, double lat1, double lon1, double lat2, double lon2) {
        doc.AddRecord(NavaidType::RouteSegment, lat1, lon1, 0, 0, airway, airway, 0, lat2, lon2,
                      "");
    }
    int32_t NodeAt(double lat, double lon) const {
        for (size_t n = 0; n < graph.NodeCount(); ++n)
            if (graph.Node(static_cast<int32_t>(n)).lat == lat &&
                graph.Node(static_cast<int32_t>(n)).lon == lon)
                return static_cast<int32_t>(n);
        // The helper returns a value, so it can't stop the test. It records the failure instead,
        // as a wrong position would otherwise pass unseen where a test expects no way.
        ADD_FAILURE() << "no node at " << lat << ", " << lon;
        return -1;
    }
    std::vector<uint8_t> Only(const std::string& airway) const {
        // One flag per airway in the order of AirwayNames, 1 for the named one. A name the graph
        // doesn't have gives all zeros, which forbids everything.
        std::vector<uint8_t> allowed;
        for (const std::string& name : graph.AirwayNames()) allowed.push_back(name == airway);
        return allowed;
    }
    AirwayPathQuery Query(double fromLat, double fromLon, double toLat, double toLon,
                          std::vector<int32_t> entries, std::vector<int32_t> exits) const {
        // The list of allowed airways stays empty here, which leaves all of them open until a test
        // sets it.
        AirwayPathQuery query;
        query.fromLat = fromLat;
        query.fromLon = fromLon;
        query.toLat = toLat;
        query.toLon = toLon;
        query.entries = std::move(entries);
        query.exits = std::move(exits);
        return query;
    }

    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    AirwayGraph graph;
};

TEST_F(SmallNetwork, TheShortestWayFollowsTheEquatorAndTheAllowedAirwaysOnly) {
    const int32_t p0 = NodeAt(0, 0), p1 = NodeAt(0, 1), p2 = NodeAt(0, 2), p3 = NodeAt(0, 3),
                  q = NodeAt(1, 1.5);
    // Both searches have to pass the same checks, so neither can hide behind the other.
    for (const PathSearch search : {PathSearch::AStar, PathSearch::Dijkstra}) {
        AirwayPathQuery query = Query(0, -0.5, 0, 3.5, {p0}, {p3});
        std::optional<AirwayPath> path = FindAirwayPath(graph, query, search);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->nodes, (std::vector<int32_t>{p0, p1, p2, p3}));
        // One airway per leg: airways[i] leads from nodes[i] to nodes[i + 1].
        ASSERT_EQ(path->airways.size(), 3u);
        for (const int32_t airway : path->airways) EXPECT_EQ(graph.AirwayName(airway), "V1");
        // All of it on the equator: as long as the great circle from end to end.
        EXPECT_NEAR(path->metres, Metres(0, -0.5, 0, 3.5), 1e-6);

        // The rest of the query stays as it was, so the longer way, about 4.6 degrees against 4,
        // comes from the flags alone.
        query.allowedAirways = Only("J9");
        path = FindAirwayPath(graph, query, search);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->nodes, (std::vector<int32_t>{p0, q, p3}));
        EXPECT_NEAR(path->metres,
                    Metres(0, -0.5, 0, 0) + Metres(0, 0, 1, 1.5) + Metres(1, 1.5, 0, 3) +
                        Metres(0, 3, 0, 3.5),
                    1e-6);

        // All zeros forbids every airway, while an empty list forbids none. Code that fills this
        // list must not confuse the two.
        query.allowedAirways.assign(graph.AirwayNames().size(), 0);
        EXPECT_FALSE(FindAirwayPath(graph, query, search)) << "no airway may be used";
    }
}

TEST_F(SmallNetwork, OfSeveralEntriesAndExitsTheWayTakesTheShortestInAllAndOut) {
    const int32_t p0 = NodeAt(0, 0), p1 = NodeAt(0, 1), p2 = NodeAt(0, 2), p3 = NodeAt(0, 3),
                  q = NodeAt(1, 1.5);
    // From north of P1 to north of P2: in at P1, out at P2, whatever else is offered.
    const AirwayPathQuery query = Query(0.5, 1, 0.5, 2, {p0, q, p1}, {p3, p2, q});
    // In at P1 and out at P2 makes 0.5 + 1 + 0.5 = 2 degrees. Q is offered as both and is only
    // 0.71 from either place, 1.41 in all, but in and out at one node uses no airway and doesn't
    // count.
    const std::optional<AirwayPath> path = FindAirwayPath(graph, query);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->nodes, (std::vector<int32_t>{p1, p2}));
    EXPECT_NEAR(path->metres, Metres(0.5, 1, 0, 1) + Metres(0, 1, 0, 2) + Metres(0, 2, 0.5, 2),
                1e-6);
}

TEST_F(SmallNetwork, TheWayTakesOneAirwaySegmentAtLeast) {
    // Both ends next to P1, which is entry and exit: the way still goes along
    // an airway, here to P2 and out from there, the shorter of P0 and P2.
    const int32_t p0 = NodeAt(0, 0), p1 = NodeAt(0, 1), p2 = NodeAt(0, 2);
    // By P2 the way is 0.2 + 1 + 0.7 = 1.9 degrees, by P0 0.2 + 1 + 1.3 = 2.5. Leaving at P1 at
    // once would be 0.5, but follows no airway.
    const std::optional<AirwayPath> path =
        FindAirwayPath(graph, Query(0, 1.2, 0, 1.3, {p1}, {p1, p0, p2}));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->nodes, (std::vector<int32_t>{p1, p2}));
    EXPECT_NEAR(path->metres, Metres(0, 1.2, 0, 1) + Metres(0, 1, 0, 2) + Metres(0, 2, 0, 1.3),
                1e-6);
}

TEST_F(SmallNetwork, NoEntryOrNoExitOrNodesOutsideTheGraphGiveNoWay) {
    const int32_t p0 = NodeAt(0, 0), p3 = NodeAt(0, 3);
    // Nodes are numbered from 0, so the count is the first number past the end; with -1 it tries
    // both sides of the range.
    const int32_t outside = static_cast<int32_t>(graph.NodeCount());
    EXPECT_FALSE(FindAirwayPath(graph, Query(0, 0, 0, 3, {}, {p3})));
    EXPECT_FALSE(FindAirwayPath(graph, Query(0, 0, 0, 3, {p0}, {})));
    EXPECT_FALSE(FindAirwayPath(graph, Query(0, 0, 0, 3, {-1, outside}, {p3})));
    EXPECT_FALSE(FindAirwayPath(graph, Query(0, 0, 0, 3, {p0}, {-1, outside})));
}

TEST_F(SmallNetwork, NodesNearAPointComeNearestFirstWithinTheRadius) {
    const int32_t p0 = NodeAt(0, 0), p1 = NodeAt(0, 1), p2 = NodeAt(0, 2), q = NodeAt(1, 1.5);
    const double degree = kMetresPerDegree;
    struct Case {
        double radiusDegrees;
        // The cut comes after sorting by distance: a radius of 1.2 holds four nodes, and a limit
        // of 3 drops P2, the farthest of them.
        size_t most;
        std::vector<int32_t> nodes;
    };
    // From 0.1N 0.9E: P1 0.14 degrees away, P0 0.91, Q 1.08, P2 1.1, P3 2.1.
    for (const auto& [radius, most, nodes] :
         {Case{0.1, 8, {}}, Case{0.2, 8, {p1}}, Case{1.0, 8, {p1, p0}}, Case{1.09, 8, {p1, p0, q}},
          Case{1.2, 3, {p1, p0, q}}, Case{1.2, 8, {p1, p0, q, p2}}}) {
        // The empty last argument sets no restriction on airways. The radii are in degrees in the
        // table and turned into metres here.
        EXPECT_EQ(AirwayNodesNear(graph, 0.1, 0.9, radius * degree, most, {}), nodes)
            << radius << " " << most;
    }
    // Q lies only on J9: where J9 may not be used it is no way in.
    std::vector<uint8_t> noJ9 = Only("V1");
    // With V1 alone allowed Q drops out, and P2 follows P0 directly.
    EXPECT_EQ(AirwayNodesNear(graph, 0.1, 0.9, 1.2 * degree, 8, noJ9),
              (std::vector<int32_t>{p1, p0, p2}));
}

class SyntheticNetwork : public ::testing::Test {
protected:
    SyntheticNetwork() {
        // The box, latitude 30 to 48 and longitude -124 to -90, is the one from which the random
        // queries below are drawn. Change both together, or many queries will find no node near
        // their ends.
        network = test::MakeSyntheticAirways({{30, 48, -124, -90, 0.7, 6000}}, 7);
        test::AddSyntheticAirways(doc, network);
        doc.RebuildTypeIndexes();
        graph = AirwayGraph::Build(doc);
        // Keyed on the exact coordinates, which works because nodes take theirs unchanged from the
        // records made of these fixes.
        for (size_t i = 0; i < network.fixes.size(); ++i)
            fixAt[{network.fixes[i].lat, network.fixes[i].lon}] = static_cast<int>(i);
    }
    // The generated fix at a node's place (the node lies at its fix).
    int FixOf(int32_t node) const {
        // Node numbers and fix numbers are different things here: a fix on no segment has no node.
        // Whatever goes to the reference search must pass through this translation first.
        const AirwayNode& at = graph.Node(node);
        const auto found = fixAt.find({at.lat, at.lon});
        return found == fixAt.end() ? -1 : found->second;
    }

    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    SyntheticAirways network;
    AirwayGraph graph;
    std::map<std::pair<double, double>, int> fixAt;
};

TEST_F(SyntheticNetwork, EveryNodeIsAGeneratedFixNamedByItsWaypoint) {
    std::set<int> used;
    // Fixes on no segment can't become nodes, so they are left out of the count. Equal counts also
    // show that no two fixes in use were merged.
    for (const auto& s : network.segments) {
        used.insert(s.from);
        used.insert(s.to);
    }
    ASSERT_EQ(graph.NodeCount(), used.size());
    for (size_t n = 0; n < graph.NodeCount(); ++n) {
        const int fix = FixOf(static_cast<int32_t>(n));
        ASSERT_GE(fix, 0);
        EXPECT_STREQ(
            doc.records[static_cast<size_t>(graph.Node(static_cast<int32_t>(n)).fix)].ident,
            network.fixes[static_cast<size_t>(fix)].ident.c_str());
    }
    EXPECT_EQ(graph.SegmentCount(), network.segments.size());
}

TEST_F(SyntheticNetwork, AStarFindsWhatDijkstraFindsForRandomPairs) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> lat(30, 48), lon(-124, -90);
    // Every airway, then those of two letters, as a prefix list would give them.
    std::set<std::string> jOnly;
    for (const auto& s : network.segments)
        if (s.airway[0] == 'J' || s.airway[0] == 'Q') jOnly.insert(s.airway);
    int found = 0, queries = 0;
    // The empty set stands for no restriction in the reference search, as the empty flag list does
    // in the query.
    std::set<std::string> everyAirway;
    for (const std::set<std::string>* allowed : {&everyAirway, &jOnly}) {
        const ReferenceSearch reference(network, *allowed);
        std::vector<uint8_t> allowedAirways;
        // Guarded so that the unrestricted round keeps an empty list; filling it from the empty
        // set would give zeros throughout and forbid every airway.
        if (!allowed->empty())
            for (const std::string& name : graph.AirwayNames())
                allowedAirways.push_back(allowed->count(name) ? 1 : 0);
        for (int q = 0; q < 40; ++q, ++queries) {
            AirwayPathQuery query;
            query.fromLat = lat(random);
            query.fromLon = lon(random);
            query.toLat = lat(random);
            query.toLon = lon(random);
            query.allowedAirways = allowedAirways;
            const double radius = 50 * kMetresPerNm;
            query.entries =
                AirwayNodesNear(graph, query.fromLat, query.fromLon, radius, 8, allowedAirways);
            query.exits =
                AirwayNodesNear(graph, query.toLat, query.toLon, radius, 8, allowedAirways);
            // The reference search numbers by generated fix, so the same nodes are handed to it
            // translated.
            std::vector<int> entries, exits;
            for (int32_t node : query.entries) entries.push_back(FixOf(node));
            for (int32_t node : query.exits) exits.push_back(FixOf(node));
            const double expected = reference.Shortest(query.fromLat, query.fromLon, query.toLat,
                                                       query.toLon, entries, exits);
            const std::optional<AirwayPath> aStar = FindAirwayPath(graph, query, PathSearch::AStar);
            const std::optional<AirwayPath> dijkstra =
                FindAirwayPath(graph, query, PathSearch::Dijkstra);
            // A way must exist for all three searches or for none; the lengths are compared after
            // that.
            ASSERT_EQ(aStar.has_value(), std::isfinite(expected)) << "query " << q;
            ASSERT_EQ(dijkstra.has_value(), aStar.has_value()) << "query " << q;
            if (!aStar) continue;
            ++found;
            EXPECT_NEAR(aStar->metres, expected, 1e-9 * expected) << "query " << q;
            EXPECT_NEAR(dijkstra->metres, expected, 1e-9 * expected) << "query " << q;
            // The estimate of the distance left should only spare A* work; if it expanded more
            // nodes than Dijkstra, the estimate would be misleading it.
            EXPECT_LE(aStar->expanded, dijkstra->expanded) << "query " << q;

            // The way: in to its first node, a generated segment of the named
            // airway per leg, out from its last; as long as it says.
            ASSERT_GE(aStar->nodes.size(), 2u);
            ASSERT_EQ(aStar->airways.size(), aStar->nodes.size() - 1);
            const AirwayNode& first = graph.Node(aStar->nodes.front());
            const AirwayNode& last = graph.Node(aStar->nodes.back());
            // Begins with the two legs off the airways; the loop adds the legs between nodes.
            double metres = Metres(query.fromLat, query.fromLon, first.lat, first.lon) +
                            Metres(last.lat, last.lon, query.toLat, query.toLon);
            for (size_t i = 0; i + 1 < aStar->nodes.size(); ++i) {
                const int a = FixOf(aStar->nodes[i]), b = FixOf(aStar->nodes[i + 1]);
                const std::string& airway = graph.AirwayName(aStar->airways[i]);
                bool segment = false;
                // The generated segments are searched instead of the graph's edges, so a wrong
                // edge can't confirm itself. Either direction will do.
                for (const auto& s : network.segments)
                    segment = segment || (s.airway == airway && ((s.from == a && s.to == b) ||
                                                                 (s.from == b && s.to == a)));
                EXPECT_TRUE(segment) << "query " << q << " leg " << i << " on " << airway;
                if (!allowed->empty()) {
                    EXPECT_TRUE(allowed->count(airway)) << airway;
                }
                // Measured by the reference and not taken from the edges, so the sum is
                // independent of the length the path claims.
                metres += reference.FixMetres(a, b);
            }
            // The right length with the wrong nodes would pass the comparison with the reference
            // above but fail here.
            EXPECT_NEAR(aStar->metres, metres, 1e-9 * metres) << "query " << q;
        }
    }
    // Two rounds of 40 make 80 queries, so more than 60 must have a way.
    EXPECT_GT(found, queries * 3 / 4) << "most random pairs have a way";
}

} // namespace
} // namespace kiv
