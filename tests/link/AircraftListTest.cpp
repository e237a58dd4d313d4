/*
 * Checks the 16-byte source addresses that identify aircraft and the list keyed by them. Simulator
 * slots, network peers and the own aircraft each have their own byte pattern, and AddOrReplace
 * uses it to decide between replacing an entry and appending one. The limit given to the list
 * applies to network sources alone.
 */
#include "link/AircraftList.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

AircraftEntry Entry(const SourceAddress& source, std::string callsign, int64_t lastDrawn = 0) {
    AircraftEntry entry;
    entry.source = source;
    entry.state.callsign = std::move(callsign);
    entry.lastDrawn = lastDrawn;
    return entry;
}

std::vector<std::string> Callsigns(const AircraftList& list) {
    std::vector<std::string> out;
    for (const AircraftEntry& entry : list) out.push_back(entry.state.callsign);
    return out;
}

TEST(AircraftSource, LaidOutAsTheListsCompareThem) {
    EXPECT_EQ(OwnAircraftSource(), SourceAddress{});

    const SourceAddress slot7 = TrafficSource(7);
    // Slot 7 is stored as -107 in the first four bytes, in the machine's own byte order; the other
    // twelve stay zero.
    const int32_t word = -107;
    SourceAddress expected{};
    std::memcpy(expected.data(), &word, 4);
    EXPECT_EQ(slot7, expected);

    const SourceAddress network = NetworkSource(0xC0A80114, 47747); // 192.168.1.20
    // The layout of an IPv4 socket address: family 2 with its low byte first, then port 47747
    // (0xBA83) and the address, both with the high byte first.
    const uint8_t bytes[16] = {2, 0, 0xBA, 0x83, 192, 168, 1, 20, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(std::to_integer<int>(network[i]), bytes[i]) << i;
    EXPECT_EQ(DottedAddress(network), "192.168.1.20");

    struct Case {
        SourceAddress source;
        bool network;
    };
    // Address 0 with port 0 still counts as a network source, so the kind cannot be judged by
    // whether the address is set.
    for (const auto& [source, isNetwork] :
         {Case{OwnAircraftSource(), false}, Case{TrafficSource(0), false},
          Case{TrafficSource(95), false}, Case{network, true}, Case{NetworkSource(0, 0), true}})
        EXPECT_EQ(IsNetworkSource(source), isNetwork);
}

TEST(AircraftList, TheSameSourceIsReplacedInPlaceAndOthersAppended) {
    AircraftList list;
    EXPECT_TRUE(list.AddOrReplace(Entry(OwnAircraftSource(), "own", 10)));
    EXPECT_TRUE(list.AddOrReplace(Entry(TrafficSource(3), "ai3", 11)));
    EXPECT_TRUE(list.AddOrReplace(Entry(NetworkSource(0x7F000001, 5000), "peer", 12)));
    // The entry keeps its index, so a moving aircraft does not change its place in the order.
    EXPECT_TRUE(list.AddOrReplace(Entry(TrafficSource(3), "ai3 moved", 0)));
    EXPECT_EQ(Callsigns(list), (std::vector<std::string>{"own", "ai3 moved", "peer"}));
    EXPECT_EQ(list[1].lastDrawn, 0) << "the whole entry, its time too";

    EXPECT_TRUE(list.AddOrReplace(Entry(NetworkSource(0x7F000001, 5001), "peer", 0)))
        << "another port is another copy";
    EXPECT_EQ(list.size(), 4u);
    ASSERT_NE(list.Find(TrafficSource(3)), nullptr);
    EXPECT_EQ(list.Find(TrafficSource(4)), nullptr);

    list.RemoveAt(0);
    list.RemoveAt(99); // nothing there
    EXPECT_EQ(Callsigns(list), (std::vector<std::string>{"ai3 moved", "peer", "peer"}));
}

TEST(AircraftList, AFloodOfCopiesCannotCrowdOutTheSimulatorsAircraft) {
    // Room for three network copies: ports 1 to 3 get in, 4 and 5 are refused. The own aircraft
    // and all 96 traffic slots still fit, which makes 100 entries.
    AircraftList list(3);
    for (uint16_t port = 1; port <= 5; ++port)
        EXPECT_EQ(list.AddOrReplace(Entry(NetworkSource(0x0A000001, port), "p")), port <= 3)
            << port;
    EXPECT_TRUE(list.AddOrReplace(Entry(NetworkSource(0x0A000001, 2), "p2 again")))
        << "a known copy still updates";
    EXPECT_TRUE(list.AddOrReplace(Entry(OwnAircraftSource(), "own")));
    for (int slot = 0; slot < 96; ++slot)
        EXPECT_TRUE(list.AddOrReplace(Entry(TrafficSource(slot), "ai")));
    EXPECT_EQ(list.size(), 3u + 1 + 96);

    // Index 0 is the copy from port 1, the first one appended. Removing it frees a network place,
    // which port 9 takes.
    list.RemoveAt(0);
    EXPECT_TRUE(list.AddOrReplace(Entry(NetworkSource(0x0A000001, 9), "p9"))) << "room again";
    // Clear must reset the count of network copies too, or the three new ones would be refused.
    list.Clear();
    for (uint16_t port = 1; port <= 3; ++port)
        EXPECT_TRUE(list.AddOrReplace(Entry(NetworkSource(0x0A000002, port), "q")));
}

} // namespace
} // namespace kiv
