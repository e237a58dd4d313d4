/*
 * Holds BuildAirwayChains to two yardsticks: a small network whose chains are worked out by hand,
 * and a random one where a plain walk over every pair of segments supplies the answer. Both tests
 * fill the fixture's document segment by segment and rebuild its type indexes before asking for
 * chains, because the walk reads routeIndex. Chains are compared as ordered lists of record
 * indices, so the order in which pieces join and chains merge counts as much as the grouping.
 */
#include "export/AirwayChains.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace kiv {
namespace {

// The grouping as first written down: every test walks every segment.
std::map<std::string, std::vector<std::vector<int32_t>>> ChainsByWalking(const CKivDoc& doc) {
    // A record's lat and lon are one end of a segment, extra2 and extra3 the other. Two segments
    // touch if any of the four pairings of ends differs by less than 0.001 degrees on both axes,
    // whichever way round they were drawn.
    const auto touch = [&](int32_t a, int32_t b) {
        const NavaidRecord& p = doc.records[static_cast<size_t>(a)];
        const NavaidRecord& q = doc.records[static_cast<size_t>(b)];
        const double ends[2][2][2] = {{{p.lat, p.lon}, {p.extra2, p.extra3}},
                                      {{q.lat, q.lon}, {q.extra2, q.extra3}}};
        for (const auto& e : ends[0])
            for (const auto& f : ends[1])
                if (std::fabs(e[0] - f[0]) < 0.001 && std::fabs(e[1] - f[1]) < 0.001) return true;
        return false;
    };
    std::map<std::string, std::vector<std::vector<int32_t>>> groups;
    for (const int32_t segment : doc.routeIndex) {
        auto& chains = groups[doc.records[static_cast<size_t>(segment)].name];
        bool joined = false;
        for (auto& chain : chains) {
            for (const int32_t other : chain)
                if (touch(segment, other)) {
                    // Growing the chain can invalidate the iterators of the loop over it, so the
                    // break must come before another element is read.
                    chain.push_back(segment);
                    joined = true;
                    break;
                }
            if (joined) break;
        }
        if (!joined) chains.push_back({segment});
    }
    for (auto& [name, chains] : groups) {
        // A segment joins only the first chain it touches, so one that links two chains leaves
        // them apart until this pass. Chain k goes to the lowest j it touches.
        for (size_t k = 1; k < chains.size(); ++k) {
            bool merged = false;
            for (size_t j = 0; j < k && !merged; ++j)
                for (const int32_t a : chains[k]) {
                    for (const int32_t b : chains[j])
                        if (touch(a, b)) {
                            merged = true;
                            break;
                        }
                    if (merged) {
                        chains[j].insert(chains[j].end(), chains[k].begin(), chains[k].end());
                        chains[k].clear();
                        break;
                    }
                }
        }
        // Emptied chains stay in place until now so that k and j keep their meaning during the
        // merging.
        std::erase_if(chains, [](const auto& chain) { return chain.empty(); });
    }
    return groups;
}

class AirwayChainsTest : public ::testing::Test {
protected:
    int Segment(const char* name, double lat, double lon, double endLat, double endLon) {
        doc.AddRecord(NavaidType::RouteSegment, lat, lon, 0, 0, name, name, 0, endLat, endLon, "");
        return doc.recordCount - 1;
    }
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

TEST_F(AirwayChainsTest, PiecesTouchingOnlyThroughALaterPieceBecomeOneChain) {
    const int a = Segment("V23", 46, -122, 46.5, -122);
    doc.AddRecord(NavaidType::Vor, 46.2, -122, 0, 0, "X", "X", 0, 0, 0, "");
    const int b = Segment("V23", 47, -122, 47.5, -122);
    const int other = Segment("J5", 46.5, -122, 47, -122); // touches both, another airway
    // c meets a at 46.5 and b at 47 with gaps of 0.0009. It joins {a} first, then {b} is appended,
    // which gives {a, c, b}.
    const int c = Segment("V23", 47.0009, -121.9991, 46.5009, -122.0009); // reversed
    const int far = Segment("V23", 47.5, -122.001, 48, -122); // 0.001 off: does not touch
    doc.RebuildTypeIndexes();
    const std::vector<Airway> airways = BuildAirwayChains(doc);
    ASSERT_EQ(airways.size(), 2u);
    // J5 leads although V23 was added first: airways come sorted by name.
    EXPECT_EQ(airways[0].name, "J5");
    EXPECT_EQ(airways[0].chains, std::vector<std::vector<int32_t>>{{other}});
    EXPECT_EQ(airways[1].name, "V23");
    EXPECT_EQ(airways[1].chains, (std::vector<std::vector<int32_t>>{{a, c, b}, {far}}));
}

TEST_F(AirwayChainsTest, EqualsTheWalkOverEverySegmentOnARandomNetwork) {
    // Airways wandering over a lattice of fixes, so segments meet at shared
    // ends, start out disconnected and join up later.
    std::mt19937 random(3);
    // The standard leaves the distributions' algorithm open, so the network can differ between
    // libraries; computing the expectation from the same document keeps the comparison valid.
    std::uniform_int_distribution<int> step(-1, 1), start(0, 40), nameOf(0, 11);
    for (int airway = 0; airway < 300; ++airway) {
        const std::string name = "A" + std::to_string(nameOf(random));
        int x = start(random), y = start(random);
        for (int leg = 0; leg < 8; ++leg) {
            const int nx = x + step(random), ny = y + step(random);
            // Now and then an end is jittered below the touching distance.
            const double jitter = leg % 3 == 0 ? 0.0004 : 0;
            Segment(name.c_str(), 40 + x * 0.01 + jitter, -100 + y * 0.01, 40 + nx * 0.01,
                    -100 + ny * 0.01 - jitter);
            x = nx;
            y = ny;
        }
    }
    doc.RebuildTypeIndexes();
    const auto expected = ChainsByWalking(doc);
    const std::vector<Airway> airways = BuildAirwayChains(doc);
    ASSERT_EQ(airways.size(), expected.size());
    size_t chains = 0;
    for (const Airway& airway : airways) {
        ASSERT_TRUE(expected.count(airway.name)) << airway.name;
        EXPECT_EQ(airway.chains, expected.at(airway.name)) << airway.name;
        chains += airway.chains.size();
    }
    EXPECT_GT(chains, airways.size()) << "some names keep more than one chain";
}

} // namespace
} // namespace kiv
