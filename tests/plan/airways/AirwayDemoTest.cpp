// The airways of the shipped demo (data/demo, imported as the program's
// first start does): the graph against one made the slow, obvious way, A*
// against Dijkstra's search for many pairs of airports, and every leg of a
// routed plan a segment of its airway.

#include "ReferenceSearch.h"
#include "database/KivDoc.h"
#include "database/RecordTexts.h"
#include "geo/GeoConstants.h"
#include "navdata/InstallDemo.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/airways/AirwayPath.h"
#include "plan/airways/AirwayRoute.h"
#include "platform/DataDirectory.h"
#include "scenery/SceneryLists.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace kiv {
namespace {

using test::ReferenceSearch;
using test::SyntheticAirways;

// One installed and loaded demo with its graph. The tests of this file share it and take node and
// record numbers from it, so a test that changed doc would put the graph out of step for the tests
// after it.
struct Demo {
    Demo() {
        // A fatal assertion can't stand in a constructor, so a failed install is recorded and the
        // loading goes on; the tests check for themselves that there is enough data to work with.
        EXPECT_TRUE(InstallDemo(home.path(), DataDirectory(), notifier));
        doc.OnNewDocument();
        LoadNamedList(doc, kDemoListName);
        // Comes after the load, since the graph is made from the records doc holds at this moment
        // and doesn't follow later changes.
        graph = AirwayGraph::Build(doc);
        for (const int32_t index : doc.airportIndex)
            if (RecordIdent(*doc.RecordAt(index)).size() == 4) airports.push_back(index);
    }
    test::TempDir home;
    RecordingNotifier notifier;
    // Has to stay below home and notifier: members are made in the order they are declared, and
    // this initialiser uses both. They also outlive doc, being destroyed after it.
    CKivDoc doc{home.path(), notifier};
    AirwayGraph graph;
    std::vector<int32_t> airports; // those with an ICAO code
};

Demo& TheDemo() {
    // Made at the first call and kept until the program ends, so the install and the load are paid
    // for once and not per test.
    static Demo demo;
    return demo;
}

bool Touch(double lat1, double lon1, double lat2, double lon2, double degrees) {
    // Each axis is compared by itself, so the reach is a square box and not a circle, and its
    // border is outside. Longitudes aren't wrapped: 179.9999 and -179.9999 don't touch.
    return std::fabs(lat1 - lat2) < degrees && std::fabs(lon1 - lon2) < degrees;
}

// The network of the demo's segments made the obvious way: every pair of
// ends compared, every fix measured against every node.
SyntheticAirways NetworkByPairs(const CKivDoc& doc, std::vector<int32_t>& namingFix) {
    struct End {
        double lat, lon;
    };
    // Segment s puts its two ends at 2 * s and 2 * s + 1 and its name at airways[s]. The last loop
    // of this function finds them again by that rule, so nothing may be skipped while filling.
    std::vector<End> ends;
    std::vector<std::string> airways;
    for (const int32_t index : doc.routeIndex) {
        const NavaidRecord& r = *doc.RecordAt(index);
        ends.push_back({r.lat, r.lon});
        // A route segment keeps the latitude and longitude of its far end in these two fields.
        ends.push_back({r.extra2, r.extra3});
        std::string name(RecordName(r));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        airways.push_back(name);
    }
    std::vector<size_t> group(ends.size());
    for (size_t i = 0; i < ends.size(); ++i) group[i] = i;
    // Join until nothing changes: each end takes the smallest group it touches.
    for (bool changed = true; changed;) {
        // Labels only fall, so this ends, with each group labelled by its earliest end. One pass
        // may not do: for ends A, C, B where B touches both others, the first pass gives B label 0
        // while C keeps 1, and the second gives C label 0 through B.
        changed = false;
        for (size_t i = 0; i < ends.size(); ++i)
            for (size_t j = 0; j < ends.size(); ++j)
                if (group[j] < group[i] &&
                    Touch(ends[i].lat, ends[i].lon, ends[j].lat, ends[j].lon, 0.001)) {
                    group[i] = group[j];
                    changed = true;
                }
    }
    SyntheticAirways network;
    std::map<size_t, int> nodeOfGroup;
    std::vector<int> nodeOfEnd(ends.size());
    for (size_t i = 0; i < ends.size(); ++i) {
        // Nothing is inserted for a group already known, so nodes are numbered in the order their
        // first end appears. The tests below compare node n here with node n of the graph, which
        // holds only as long as both number this way.
        const auto [at, added] =
            nodeOfGroup.emplace(group[i], static_cast<int>(network.fixes.size()));
        if (added) network.fixes.push_back({ends[group[i]].lat, ends[group[i]].lon, ""});
        nodeOfEnd[i] = at->second;
    }
    namingFix.assign(network.fixes.size(), kNoRecord);
    for (size_t n = 0; n < network.fixes.size(); ++n) {
        const double lat = network.fixes[n].lat, lon = network.fixes[n].lon;
        double best = INFINITY;
        int bestRank = 3;
        for (size_t i = 0; i < doc.records.size(); ++i) {
            const NavaidRecord& r = doc.records[i];
            // The lower rank wins a tie; 3 marks a type that can't name a node.
            const int rank = r.type == NavaidType::Vor        ? 0
                             : r.type == NavaidType::Ndb      ? 1
                             : r.type == NavaidType::Waypoint ? 2
                                                              : 3;
            // The box decides which fixes are in reach; the distance only ranks those inside it.
            if (rank == 3 || !Touch(r.lat, r.lon, lat, lon, 0.001)) continue;
            const double metres = GreatCircleMetres(lat, lon, r.lat, r.lon);
            // Distance goes before type, and type counts only at exactly equal distance. Both
            // comparisons are strict, so of two equal fixes the earlier record stays.
            if (metres < best || (metres == best && rank < bestRank)) {
                best = metres;
                bestRank = rank;
                namingFix[n] = static_cast<int32_t>(i);
            }
        }
    }
    for (size_t n = 0; n < network.fixes.size(); ++n)
        if (namingFix[n] != kNoRecord) {
            // A named node moves from its group's earliest end onto its fix, so that lengths are
            // measured between fixes. A node without one stays where it was.
            network.fixes[n].lat = doc.records[static_cast<size_t>(namingFix[n])].lat;
            network.fixes[n].lon = doc.records[static_cast<size_t>(namingFix[n])].lon;
        }
    // A segment with both ends in one node leads nowhere and is dropped. Parallel segments between
    // the same two nodes are kept, since the count is compared with the graph's.
    for (size_t s = 0; s < airways.size(); ++s)
        if (nodeOfEnd[2 * s] != nodeOfEnd[2 * s + 1])
            network.segments.push_back({nodeOfEnd[2 * s], nodeOfEnd[2 * s + 1], airways[s]});
    return network;
}

class DemoAirways : public ::testing::Test {
protected:
    DemoAirways() : demo(TheDemo()) {}
    Demo& demo;
};

TEST_F(DemoAirways, TheGraphIsTheOneMadeByComparingEveryPairOfEnds) {
    // If the demo didn't load, two empty networks would agree in number and position, so the test
    // stops here.
    ASSERT_GT(demo.doc.routeIndex.size(), 800u);
    std::vector<int32_t> namingFix;
    const SyntheticAirways network = NetworkByPairs(demo.doc, namingFix);
    ASSERT_EQ(demo.graph.NodeCount(), network.fixes.size());
    EXPECT_EQ(demo.graph.SegmentCount(), network.segments.size());
    for (size_t n = 0; n < network.fixes.size(); ++n) {
        const AirwayNode& node = demo.graph.Node(static_cast<int32_t>(n));
        // Compared exactly: the expected position is copied from a record and never averaged, so
        // no rounding has to be allowed for.
        EXPECT_EQ(node.lat, network.fixes[n].lat) << n;
        EXPECT_EQ(node.lon, network.fixes[n].lon) << n;
        EXPECT_EQ(node.fix, namingFix[n]) << n;
    }
    // The VORs on the way from Seattle to Portland name nodes.
    std::set<std::string> vors;
    for (const int32_t fix : namingFix)
        if (fix != kNoRecord && demo.doc.records[static_cast<size_t>(fix)].type == NavaidType::Vor)
            vors.insert(demo.doc.records[static_cast<size_t>(fix)].ident);
    for (const char* ident : {"SEA", "OLM", "BTG"}) EXPECT_TRUE(vors.count(ident)) << ident;
}

TEST_F(DemoAirways, AStarFindsWhatDijkstraFindsBetweenRandomAirports) {
    std::vector<int32_t> namingFix;
    const SyntheticAirways network = NetworkByPairs(demo.doc, namingFix);
    // Node n of the graph is node n of the network (checked above).
    std::mt19937 random(5);
    std::uniform_int_distribution<size_t> pick(0, demo.airports.size() - 1);
    int found = 0;
    const int pairs = 150;
    for (const bool lowOnly : {false, true}) {
        std::set<std::string> allowed;
        std::vector<uint8_t> allowedAirways;
        // Left empty in the first round, which means no restriction. Otherwise there is one flag
        // per airway in the order of AirwayNames, so none may be skipped.
        if (lowOnly)
            for (const std::string& name : demo.graph.AirwayNames()) {
                const bool low = AirwayAllowed(name, {"V", "T"});
                allowedAirways.push_back(low ? 1 : 0);
                if (low) allowed.insert(name);
            }
        const ReferenceSearch reference(network, allowed);
        for (int q = 0; q < pairs; ++q) {
            const NavaidRecord& a = *demo.doc.RecordAt(demo.airports[pick(random)]);
            const NavaidRecord& b = *demo.doc.RecordAt(demo.airports[pick(random)]);
            AirwayPathQuery query{a.lat, a.lon, b.lat, b.lon, {}, {}, allowedAirways};
            // Both searches get the same ways in and out, at most 8 nodes within 50 NM of each
            // airport, so a difference can come only from the search itself.
            query.entries =
                AirwayNodesNear(demo.graph, a.lat, a.lon, 50 * kMetresPerNm, 8, allowedAirways);
            query.exits =
                AirwayNodesNear(demo.graph, b.lat, b.lon, 50 * kMetresPerNm, 8, allowedAirways);
            const std::vector<int> entries(query.entries.begin(), query.entries.end());
            const std::vector<int> exits(query.exits.begin(), query.exits.end());
            const double expected = reference.Shortest(a.lat, a.lon, b.lat, b.lon, entries, exits);
            const std::optional<AirwayPath> path = FindAirwayPath(demo.graph, query);
            // The reference answers infinity where no way exists, and the path must then be
            // missing as well.
            ASSERT_EQ(path.has_value(), std::isfinite(expected)) << a.ident << " " << b.ident;
            if (!path) continue;
            ++found;
            // Lengths are compared and not nodes, since two ways may be equally long. The
            // tolerance grows with the length: 1 mm on 1000 km.
            EXPECT_NEAR(path->metres, expected, 1e-9 * expected) << a.ident << " " << b.ident;
        }
    }
    // Counted over both rounds, 300 queries in all, so more than half must have a way; otherwise
    // the loop could pass having compared almost nothing.
    EXPECT_GT(found, pairs) << "most pairs of the demo's airports have a way";
}

TEST_F(DemoAirways, EveryLegOfARoutedPlanIsASegmentOfItsAirway) {
    std::mt19937 random(9);
    std::uniform_int_distribution<size_t> pick(0, demo.airports.size() - 1);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    int32_t ksea = kNoRecord, kpdx = kNoRecord;
    for (const int32_t index : demo.airports) {
        if (RecordIdent(*demo.doc.RecordAt(index)) == "KSEA") ksea = index;
        if (RecordIdent(*demo.doc.RecordAt(index)) == "KPDX") kpdx = index;
    }
    ASSERT_NE(ksea, kNoRecord);
    ASSERT_NE(kpdx, kNoRecord);
    pairs.emplace_back(ksea, kpdx);
    for (int i = 0; i < 30; ++i)
        pairs.emplace_back(demo.airports[pick(random)], demo.airports[pick(random)]);
    // Kept outside the loop so that the routings share it; the count of builds at the end depends
    // on that.
    AirwayGraphCache graphs;
    int routed = 0;
    for (const auto& [from, to] : pairs) {
        FlightPlan plan;
        PlanTable table;
        plan.ReplaceRoute({from, to});
        // The plan holds just its two airports here, and the table is brought up to date with it
        // before the router is given both.
        table.RecomputePlan(demo.doc, plan);
        const AirwayRouteResult result =
            RouteByAirways(demo.doc, plan, table, graphs, AirwayRouteOptions{});
        // A random pair may have no way, or be one airport twice. The floor of 20 out of 31 pairs
        // below keeps these skips from hiding a router that finds too little.
        if (result.outcome != AirwayRouteOutcome::Routed) continue;
        ++routed;
        // No route is shorter than the great circle between its ends; the small allowance is for
        // rounding.
        EXPECT_GE(result.routeNm, result.directNm - 1e-9);
        int onAirways = 0;
        for (size_t k = 1; k < plan.planRoute.size(); ++k) {
            // The airway of the leg from row k - 1 to row k is kept under k, hence the start at 1.
            // An empty name is a leg off the airways, such as the one from the departure airport.
            const std::string& airway = plan.LegAirway(k);
            if (airway.empty()) continue;
            ++onAirways;
            const NavaidRecord& p = *demo.doc.RecordAt(plan.planRoute[k - 1]);
            const NavaidRecord& q = *demo.doc.RecordAt(plan.planRoute[k]);
            // A row lies at its fix, within 0.001 degree of its node's first
            // segment end, which touches the others: 0.002 degree at most here.
            const auto near = [](const NavaidRecord& fix, double lat, double lon) {
                return Touch(fix.lat, fix.lon, lat, lon, 0.002);
            };
            bool segment = false;
            for (const int32_t index : demo.doc.routeIndex) {
                const NavaidRecord& s = *demo.doc.RecordAt(index);
                if (RecordName(s) != airway) continue;
                // Airways are flown both ways, so both orders count, but the two fixes must match
                // the two ends of the same record.
                segment = segment || (near(p, s.lat, s.lon) && near(q, s.extra2, s.extra3)) ||
                          (near(q, s.lat, s.lon) && near(p, s.extra2, s.extra3));
            }
            EXPECT_TRUE(segment) << p.ident << " " << airway << " " << q.ident;
        }
        EXPECT_GT(onAirways, 0);
    }
    EXPECT_GT(routed, 20);
    EXPECT_EQ(graphs.Builds(), 1) << "one graph for every routing of one database";
}

} // namespace
} // namespace kiv
