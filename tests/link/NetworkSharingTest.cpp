/*
 * Checks that aircraft states sent as UDP datagrams end up, one entry per sender, in the lists
 * that a running copy fills in the background. A state is built by State(), encoded by Datagram()
 * and sent through RawSender or SendState(); because it arrives at some later moment, the tests
 * poll Snapshot() with WaitUntil() instead of looking once. Senders are told apart by address and
 * port, and as they share the loopback address here, only the port differs. To show that something
 * was dropped, a later datagram is awaited first, since an early look would prove nothing.
 */
#include "link/NetworkSharing.h"

#include "LinkFixtures.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

using test::kLoopbackBroadcast;
using test::Snapshot;
using test::WaitUntil;

constexpr uint32_t kLoopback = 0x7F000001;

// The values are finite, in range and exact in binary, so a test can compare doubles with
// EXPECT_EQ and a refusal comes from the one thing the test changed. Latitude often serves as a
// marker for which datagram arrived.
AircraftState State(std::string callsign, double latitude = 47.5) {
    AircraftState state;
    state.latitude = latitude;
    state.longitude = -122.25;
    state.heading = 90;
    state.altitude = 3500;
    state.groundSpeed = 140;
    state.magVar = -16.5;
    state.callsign = std::move(callsign);
    return state;
}

// A copy in a vector, so that tests can resize and patch it. The layout they rely on is six
// doubles at 0, 8, 16, 24, 32 and 40, then 32 bytes of callsign: 80 bytes in all.
std::vector<std::byte> Datagram(const AircraftState& state) {
    const auto bytes = EncodeAircraftState(state);
    return {bytes.begin(), bytes.end()};
}

// Overwrites eight bytes in place with no range check, so at + 8 must not exceed the datagram's
// size.
void PutDouble(std::vector<std::byte>& datagram, size_t at, double value) {
    std::memcpy(datagram.data() + at, &value, sizeof value);
}

// One copy of the program's sharing, with lists of its own.
struct Peer {
    // The members below are already built when this body runs. A failed start is only recorded and
    // the test goes on, so a test that depends on it asserts IsRunning() itself.
    explicit Peer(uint16_t port) {
        if (!sharing.StartNetwork(kLoopbackBroadcast, port)) ADD_FAILURE() << "no start";
    }
    // Must stay above `sharing`: members are initialised in the order declared, and `sharing` is
    // handed this pointer.
    std::shared_ptr<AircraftLists> lists = std::make_shared<AircraftLists>();
    NetworkSharing sharing{lists};
    // The source under which others file what this copy sends. Valid only while sharing runs,
    // because SenderEndpoint() is empty after a stop.
    SourceAddress Source() const {
        return NetworkSource(kLoopback, sharing.SenderEndpoint()->port);
    }
};

// Sends raw bytes, as a faulty or hostile sender would.
struct RawSender {
    // Port 0 lets the system choose a free port, so each RawSender counts as a different peer and
    // Source() is known before the first send.
    RawSender() : socket(*UdpSocket::Open()) { socket.Bind({kLoopback, 0}); }
    void Send(std::span<const std::byte> bytes, uint16_t port) {
        EXPECT_TRUE(socket.SendTo(bytes, {kLoopback, port}, false));
    }
    SourceAddress Source() const { return NetworkSource(kLoopback, socket.LocalEndpoint()->port); }
    UdpSocket socket;
};

TEST(AircraftFromDatagram, OnlyAWholeSoundStateIsAccepted) {
    const Ipv4Endpoint from{0xC0A80002, 47747};
    const std::vector<std::byte> good = Datagram(State("N1"));
    std::optional<AircraftEntry> entry = AircraftFromDatagram(good, from);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->state.callsign, "N1");
    EXPECT_EQ(entry->state.magVar, -16.5);
    EXPECT_EQ(entry->source, NetworkSource(0xC0A80002, 47747));
    EXPECT_EQ(entry->lastDrawn, 0);

    // One byte short, one byte over and exactly two states (160) are refused alike. Growing keeps
    // the sound 80 bytes in front, so the length alone is at fault.
    for (const size_t length : {0u, 1u, 79u, 81u, 160u, 1024u}) {
        std::vector<std::byte> other = good;
        other.resize(length);
        EXPECT_FALSE(AircraftFromDatagram(other, from)) << length << " bytes";
    }

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        size_t at;
        double value;
    };
    // The first six cases put a value that is not finite into each double in turn; the last four
    // are finite but beyond 90 degrees of latitude or 180 of longitude.
    for (const auto [at, value] :
         {Case{0, nan}, Case{8, nan}, Case{16, nan}, Case{24, inf}, Case{32, -inf}, Case{40, nan},
          Case{0, 90.5}, Case{0, -91}, Case{8, 180.01}, Case{8, -1e300}}) {
        std::vector<std::byte> bad = good;
        PutDouble(bad, at, value);
        EXPECT_FALSE(AircraftFromDatagram(bad, from)) << "field at " << at << " = " << value;
    }
    // The limits themselves belong to the range.
    for (const auto [at, value] : {Case{0, 90}, Case{0, -90}, Case{8, 180}, Case{8, -180}}) {
        std::vector<std::byte> edge = good;
        PutDouble(edge, at, value);
        EXPECT_TRUE(AircraftFromDatagram(edge, from)) << "field at " << at << " = " << value;
    }

    std::vector<std::byte> unterminated = good;
    // Fills the callsign field to its last byte, leaving no terminating zero. The decoder then
    // keeps 29 of the 32 characters and still accepts the state.
    for (size_t i = 48; i < 80; ++i) unterminated[i] = std::byte{'Q'};
    entry = AircraftFromDatagram(unterminated, from);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->state.callsign, std::string(29, 'Q')) << "cut, never read past its field";
}

TEST(NetworkSharing, TwoCopiesSeeEachOtherAndNotThemselves) {
    const uint16_t port = test::FreeUdpPort();
    Peer a(port), b(port);
    ASSERT_TRUE(a.sharing.IsRunning() && b.sharing.IsRunning());
    // Both copies listen on the same port, so telling them apart depends on their sending ports
    // being different.
    ASSERT_NE(a.Source(), b.Source());

    a.sharing.SendState(State("ALPHA", 10));
    b.sharing.SendState(State("BRAVO", 20));
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*a.lists).size() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*b.lists).size() == 1; }));

    // Another round, after which whatever was coming back has come.
    a.sharing.SendState(State("ALPHA", 11));
    b.sharing.SendState(State("BRAVO", 21));
    // Latitude 21 is BRAVO's second state. ALPHA's own states went out before it, so had a copy
    // let its own broadcast in, the list would hold two entries by now.
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*a.lists)[0].state.latitude == 21; }));
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*b.lists)[0].state.latitude == 11; }));

    const std::vector<AircraftEntry> seenByA = Snapshot(*a.lists);
    ASSERT_EQ(seenByA.size(), 1u) << "its own broadcast is dropped";
    EXPECT_EQ(seenByA[0].state.callsign, "BRAVO");
    EXPECT_EQ(seenByA[0].source, b.Source());
    EXPECT_EQ(seenByA[0].state.heading, 90);
    EXPECT_EQ(seenByA[0].state.groundSpeed, 140);
    const std::vector<AircraftEntry> seenByB = Snapshot(*b.lists);
    ASSERT_EQ(seenByB.size(), 1u);
    EXPECT_EQ(seenByB[0].state.callsign, "ALPHA");
    EXPECT_EQ(seenByB[0].source, a.Source());
}

TEST(NetworkSharing, APeerKeepsItsEntryWhenItsCallsignChangesAndTwinsStaySeparate) {
    const uint16_t port = test::FreeUdpPort();
    Peer listener(port);
    RawSender first, second;
    first.Send(Datagram(State("SAME", 1)), port);
    second.Send(Datagram(State("SAME", 2)), port);
    first.Send(Datagram(State("RENAMED", 3)), port);
    // Size 2 with latitude 3 in front means that the third datagram replaced the first sender's
    // entry in place. Filed by callsign, the twins would have merged; appended, there would be
    // three entries. The size is tested first so that seen[0] exists.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<AircraftEntry> seen = Snapshot(*listener.lists);
        return seen.size() == 2 && seen[0].state.latitude == 3;
    }));
    const std::vector<AircraftEntry> seen = Snapshot(*listener.lists);
    EXPECT_EQ(seen[0].source, first.Source());
    EXPECT_EQ(seen[0].state.callsign, "RENAMED");
    EXPECT_EQ(seen[1].source, second.Source());
    EXPECT_EQ(seen[1].state.callsign, "SAME");
}

TEST(NetworkSharing, MalformedDatagramsAreDropped) {
    const uint16_t port = test::FreeUdpPort();
    Peer listener(port);
    const std::vector<std::byte> good = Datagram(State("BAD"));
    std::vector<std::vector<std::byte>> malformed;
    // Cutting leaves too little; growing pads with 0x41 behind a sound state, so nothing but the
    // length can give these away.
    for (const size_t length : {1u, 79u, 81u, 1024u, 1500u, 4000u}) {
        malformed.push_back(good);
        malformed.back().resize(length, std::byte{0x41});
    }
    malformed.push_back(good);
    PutDouble(malformed.back(), 0, std::numeric_limits<double>::quiet_NaN());
    malformed.push_back(good);
    PutDouble(malformed.back(), 8, 1e300);
    // Each from a sender of its own, so none can hide behind a later good one.
    std::vector<RawSender> senders(malformed.size());
    for (size_t i = 0; i < malformed.size(); ++i) senders[i].Send(malformed[i], port);

    RawSender unterminated;
    std::vector<std::byte> longName = good;
    for (size_t i = 48; i < 80; ++i) longName[i] = std::byte{'Z'};
    unterminated.Send(longName, port);
    RawSender last; // loopback queues every sender's datagrams in the order sent
    last.Send(Datagram(State("LAST")), port);
    // Once the last sender's entry is there, the datagrams queued before it have been dealt with,
    // and the count below is final.
    ASSERT_TRUE(WaitUntil([&] {
        for (const AircraftEntry& entry : Snapshot(*listener.lists))
            if (entry.source == last.Source()) return true;
        return false;
    }));

    const std::vector<AircraftEntry> seen = Snapshot(*listener.lists);
    // Ten datagrams were sent: six of wrong length, two with an unusable coordinate, and these
    // two.
    ASSERT_EQ(seen.size(), 2u) << "only the sound datagrams got in";
    EXPECT_EQ(seen[0].source, unterminated.Source());
    EXPECT_EQ(seen[0].state.callsign, std::string(29, 'Z')) << "cut to its field";
    EXPECT_EQ(seen[1].source, last.Source());
    EXPECT_EQ(seen[1].state.callsign, "LAST");
}

TEST(NetworkSharing, AFloodStaysBoundedAndStoppingStaysQuick) {
    const uint16_t port = test::FreeUdpPort();
    Peer listener(port);
    // More copies than the incoming list takes, each sending once, paced so
    // that none is lost to a full socket buffer.
    std::vector<RawSender> senders(kMaxIncomingNetworkAircraft + 44);
    for (size_t i = 0; i < senders.size(); ++i) {
        senders[i].Send(Datagram(State("FLOOD")), port);
        // Waits after each 32 sends: at i = 31 for 32 entries, at i = 63 for 64. Beyond the limit
        // the expected count stops growing and the wait is over at once.
        if (i % 32 == 31 || i + 1 == senders.size()) {
            const size_t expected = std::min(i + 1, kMaxIncomingNetworkAircraft);
            ASSERT_TRUE(WaitUntil([&] { return Snapshot(*listener.lists).size() >= expected; }))
                << i;
        }
    }
    // The last ones are not taken, and every datagram has been looked at.
    senders[0].Send(Datagram(State("FIRST AGAIN", 9)), port);
    // A full list still updates a sender it already knows. As this datagram was sent last, its
    // arrival also shows that the surplus ones were passed over.
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*listener.lists)[0].state.latitude == 9; }));
    EXPECT_EQ(Snapshot(*listener.lists).size(), kMaxIncomingNetworkAircraft);

    // One sender as fast as it can, while the copy stops.
    std::atomic<bool> flooding{true};
    std::atomic<int> sent{0};
    std::thread flood([&] {
        RawSender fast;
        const std::vector<std::byte> datagram = Datagram(State("FAST"));
        // The count ends the loop even if the flag stays set.
        while (flooding && sent < 200000) {
            fast.socket.SendTo(datagram, {kLoopback, port}, false);
            ++sent;
        }
    });
    // Makes sure that datagrams are streaming in before the stop is timed.
    ASSERT_TRUE(WaitUntil([&] { return sent > 1000; }));
    const auto begun = std::chrono::steady_clock::now();
    // The sender is still running here. A receiver that looked at its stop request only when the
    // socket was empty might never return.
    listener.sharing.StopNetwork();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(1));
    EXPECT_FALSE(listener.sharing.IsRunning());
    flooding = false;
    // The thread uses locals of this test by reference, so it has to end before they do.
    flood.join();
    // Stopping leaves the lists as they were, and the fast sender, being new, found no room.
    EXPECT_EQ(Snapshot(*listener.lists).size(), kMaxIncomingNetworkAircraft);
}

TEST(NetworkSharing, AFloodOfGarbageLetsNothingInAndKeepsNoHonestPeerOut) {
    const uint16_t port = test::FreeUdpPort();
    Peer listener(port);
    std::atomic<bool> flooding{true};
    std::atomic<int> sent{0};
    std::thread flood([&] {
        RawSender garbage;
        std::vector<std::byte> datagram = Datagram(State("GARBAGE"));
        // A sound state with 1320 bytes of padding: refused for its length alone.
        datagram.resize(1400, std::byte{0x41});
        while (flooding) {
            garbage.socket.SendTo(datagram, {kLoopback, port}, false);
            ++sent;
        }
    });
    ASSERT_TRUE(WaitUntil([&] { return sent > 1000; }));
    // An honest peer, sending now and then as a copy does, gets through
    // (loopback may drop some of its datagrams while the buffer is full).
    RawSender honest;
    bool seen = false;
    // Up to 200 tries with a short wait each, because a single datagram may be lost. Success ends
    // the loop; the latitude stays below 12, well within range.
    for (int i = 0; i < 200 && !seen; ++i) {
        honest.socket.SendTo(Datagram(State("HONEST", 10 + i * 0.01)), {kLoopback, port}, false);
        seen = WaitUntil(
            [&] {
                const std::vector<AircraftEntry> entries = Snapshot(*listener.lists);
                return !entries.empty() && entries.back().source == honest.Source();
            },
            20);
    }
    EXPECT_TRUE(seen) << "after " << sent << " garbage datagrams";
    const auto begun = std::chrono::steady_clock::now();
    listener.sharing.StopNetwork();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(1));
    flooding = false;
    flood.join();
    const std::vector<AircraftEntry> entries = Snapshot(*listener.lists);
    // However many of the honest datagrams arrived, they share one source and so make one entry.
    ASSERT_EQ(entries.size(), 1u) << "no garbage got in";
    EXPECT_EQ(entries[0].state.callsign, "HONEST");
}

TEST(NetworkSharing, StartingFailsSilentlyAndLeavesNothingOpen) {
    auto lists = std::make_shared<AircraftLists>();
    NetworkSharing sharing(lists);
    // Nothing, a host name, an octet above 255, three octets and an IPv6 address: only a complete
    // dotted IPv4 address will do.
    for (const char* address : {"", "localhost", "256.1.1.1", "127.0.0", "::1"}) {
        EXPECT_FALSE(sharing.StartNetwork(address, test::FreeUdpPort())) << address;
        EXPECT_FALSE(sharing.IsRunning());
    }

    // A port held by a socket without address reuse cannot be shared.
    std::optional<UdpSocket> holder = UdpSocket::Open();
    ASSERT_TRUE(holder && holder->Bind({0, 0}));
    const uint16_t taken = holder->LocalEndpoint()->port;
    // The address is a good one this time, so the failure comes from the port.
    EXPECT_FALSE(sharing.StartNetwork(kLoopbackBroadcast, taken));
    EXPECT_FALSE(sharing.IsRunning());
    sharing.SendState(State("NOWHERE")); // nothing to send on, nothing happens
    sharing.StopNetwork();

    // Once it is free the same object starts, a second start changes nothing,
    // and it starts again after a stop.
    holder->Close();
    ASSERT_TRUE(sharing.StartNetwork(kLoopbackBroadcast, taken));
    const std::optional<Ipv4Endpoint> first = sharing.SenderEndpoint();
    EXPECT_TRUE(sharing.StartNetwork(kLoopbackBroadcast, taken));
    // The same sending endpoint as before shows that the second start kept the open socket.
    EXPECT_EQ(sharing.SenderEndpoint(), first);
    sharing.StopNetwork();
    EXPECT_FALSE(sharing.SenderEndpoint());
    ASSERT_TRUE(sharing.StartNetwork(kLoopbackBroadcast, taken));

    RawSender sender;
    sender.Send(Datagram(State("AFTER RESTART")), taken);
    // Running again is not enough: a datagram has to reach the same lists after the restart.
    EXPECT_TRUE(WaitUntil([&] { return Snapshot(*lists).size() == 1; }));
}

} // namespace
} // namespace kiv
