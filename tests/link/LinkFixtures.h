#pragma once
// What the link's thread tests share: a view that records its posts, quick
// timings, waits with a limit, a free loopback port and a look at the lists.

#include "EngineTransport.h"
#include "link/AircraftLists.h"
#include "link/LinkShared.h"
#include "link/UdpSocket.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kiv::test {

class RecordingView final : public LinkView {
public:
    void PostAircraftUpdate() override {
        std::lock_guard lock(mutex_);
        ++updates_;
    }
    void PostNextFlyToLine(int line) override {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    int updates() const {
        std::lock_guard lock(mutex_);
        return updates_;
    }
    std::vector<int> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void ClearLines() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    int updates_ = 0;
    std::vector<int> lines_;
};

// Waits until `done` holds, looking every millisecond; false after `limitMs`.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Cycles of 20 ms, no idle waits, short limits at shut-down.
inline LinkTimings QuickTimings() {
    LinkTimings timings;
    timings.linkIdleWaitMs = 0;
    timings.tickIdleWaitMs = 0;
    timings.connectRetryMs = 20;
    timings.minCycleMs = 20;
    timings.tickPollMs = 2;
    timings.tickStopLimitMs = 2000;
    timings.linkStopLimitMs = 5000;
    return timings;
}

inline std::vector<AircraftEntry> Snapshot(AircraftLists& lists, bool shown = false) {
    const MapLockHold hold;
    const AircraftList& list = shown ? lists.Shown(hold) : lists.Incoming(hold);
    return {list.begin(), list.end()};
}

inline void ClearIncoming(AircraftLists& lists) {
    const MapLockHold hold;
    lists.Incoming(hold).Clear();
}

// A UDP port nobody on loopback uses right now.
inline uint16_t FreeUdpPort() {
    std::optional<UdpSocket> socket = UdpSocket::Open();
    if (!socket || !socket->Bind({0x7F000001, 0})) return 0;
    return socket->LocalEndpoint()->port;
}

// Where every test sends: the loopback network's broadcast address.
inline constexpr const char* kLoopbackBroadcast = "127.255.255.255";

inline int OpenCalls(Engine& engine) {
    std::lock_guard lock(engine.mutex);
    return engine.openCalls;
}

// Waits until `cycles` more link cycles have ended: a cycle has ended once
// the next one has connected.
inline bool WaitCycles(Engine& engine, int cycles) {
    const int target = OpenCalls(engine) + cycles + 1;
    return WaitUntil([&] { return OpenCalls(engine) >= target; });
}

} // namespace kiv::test
