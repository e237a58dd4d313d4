/*
 * Exercises the two lists behind the traffic overlay: new states gather in the incoming list, and
 * UpdateShown moves them into the shown list under the map lock. The same callback serves for
 * drawing and erasing, so the tests record its calls to see what remains on the map. Covered are
 * the order of those calls, the 30 second silence limit, the cap on network aircraft and adding
 * from several threads.
 */
#include "link/AircraftLists.h"

#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace kiv {
namespace {

AircraftEntry Entry(const SourceAddress& source, std::string callsign, int64_t lastDrawn = 0) {
    AircraftEntry entry;
    entry.source = source;
    entry.state.callsign = std::move(callsign);
    entry.lastDrawn = lastDrawn;
    return entry;
}

TEST(AircraftLists, TheUpdateErasesMovesAndDropsInTheOverlaysOrder) {
    AircraftLists lists;
    const int64_t now = 1000;
    const MapLockHold hold;
    AircraftList& shown = lists.Shown(hold);
    shown.AddOrReplace(Entry(TrafficSource(1), "A before", now - 5));
    shown.AddOrReplace(Entry(TrafficSource(2), "X silent", now - 31));
    shown.AddOrReplace(Entry(TrafficSource(3), "Y silent", now - 30));
    AircraftList& incoming = lists.Incoming(hold);
    incoming.AddOrReplace(Entry(TrafficSource(1), "A now"));
    incoming.AddOrReplace(Entry(OwnAircraftSource(), "B new"));

    std::vector<std::string> drawn;
    lists.UpdateShown(hold, now,
                      [&](const AircraftEntry& e) { drawn.push_back(e.state.callsign); });

    EXPECT_EQ(drawn, (std::vector<std::string>{"A before", "B new", "A now", "X silent"}))
        << "old picture erased, incoming drawn last to first, the silent one erased";
    EXPECT_TRUE(incoming.empty());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].state.callsign, "A now") << "replaced where it stood";
    EXPECT_EQ(shown[1].state.callsign, "Y silent") << "30 s is not yet too long";
    EXPECT_EQ(shown[2].state.callsign, "B new");
    // Index 1 is left out because Y sent nothing in this round and keeps its old time.
    for (size_t i : {0u, 2u}) EXPECT_EQ(shown[i].lastDrawn, now);

    drawn.clear();
    // A and B were last drawn at `now`, so 31 s later they are past the limit as well, and the
    // list is cleared from its end to its front.
    lists.UpdateShown(hold, now + 31,
                      [&](const AircraftEntry& e) { drawn.push_back(e.state.callsign); });
    EXPECT_EQ(drawn, (std::vector<std::string>{"B new", "Y silent", "A now"}));
    EXPECT_TRUE(shown.empty());
}

TEST(AircraftLists, TheMapHoldsAtMost256NetworkAircraftAndTheOldestGoFirst) {
    AircraftLists lists;
    const MapLockHold hold;
    AircraftList& incoming = lists.Incoming(hold);
    AircraftList& shown = lists.Shown(hold);
    // Each number yields a different address, so no entry replaces an earlier one and the list can
    // only be held down by the cap.
    const auto sender = [](int i) {
        return NetworkSource(0x0A000000 + static_cast<uint32_t>(i), 47747);
    };
    std::map<std::string, int> drawings; // odd: on the map, even: erased
    const auto draw = [&drawings](const AircraftEntry& e) { ++drawings[e.state.callsign]; };
    // A flood of spoofed senders, 200 each second for 20 s (within the 30 s an aircraft stays).
    for (int second = 0; second < 20; ++second) {
        for (int i = 0; i < 200; ++i) {
            const int n = second * 200 + i;
            incoming.AddOrReplace(Entry(sender(n), std::to_string(n)));
        }
        incoming.AddOrReplace(Entry(TrafficSource(second), "AI" + std::to_string(second)));
        lists.UpdateShown(hold, 1000 + second, draw);
        EXPECT_LE(shown.networkEntries(), kMaxShownNetworkAircraft) << second;
    }
    EXPECT_EQ(shown.networkEntries(), kMaxShownNetworkAircraft);
    EXPECT_EQ(shown.size(), kMaxShownNetworkAircraft + 20) << "AI traffic is never pushed out";
    // The newest 256 stay: the last second's 200 and 56 of the one before.
    for (const AircraftEntry& entry : shown)
        if (IsNetworkSource(entry.source)) {
            // The updates ran at 1000 to 1019, so 1018 is the last but one.
            EXPECT_GE(entry.lastDrawn, 1018) << entry.state.callsign;
        }
    EXPECT_NE(shown.Find(sender(3999)), nullptr);
    EXPECT_EQ(shown.Find(sender(0)), nullptr);
    // Every aircraft taken off was erased: the map shows exactly the list.
    size_t onTheMap = 0;
    // An aircraft drawn once and never erased has an odd count. One dropped without an erasing
    // call would also stay odd and make this sum larger than the list.
    for (const auto& [callsign, count] : drawings) onTheMap += static_cast<size_t>(count % 2);
    EXPECT_EQ(onTheMap, shown.size());
}

TEST(AircraftLists, WorkersAddUnderTheLockWhileTheViewDrains) {
    AircraftLists lists;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker)
        workers.emplace_back([&lists, worker] {
            // i % 50 repeats 50 ports four times for each worker, so later copies replace earlier
            // ones. The 200 sources stay below the cap of 256, which would otherwise distort the
            // final count.
            for (int i = 0; i < 200; ++i)
                lists.AddIncoming(Entry(
                    NetworkSource(0x0A000000, static_cast<uint16_t>(worker * 1000 + i % 50)), "w"));
        });
    for (int round = 0; round < 50; ++round) {
        // The hold ends with each round, which lets the workers get the lock in between.
        const MapLockHold hold;
        lists.UpdateShown(hold, 1, [](const AircraftEntry&) {});
    }
    // Join before taking the lock again: a worker waiting for it in AddIncoming could never
    // finish. The update after that collects what arrived since the last round.
    for (std::thread& worker : workers) worker.join();
    const MapLockHold hold;
    lists.UpdateShown(hold, 1, [](const AircraftEntry&) {});
    EXPECT_EQ(lists.Shown(hold).size(), 200u) << "each of the 4 × 50 copies once";

    lists.Free();
    EXPECT_TRUE(lists.Shown(hold).empty());
    EXPECT_TRUE(lists.Incoming(hold).empty());
}

} // namespace
} // namespace kiv
