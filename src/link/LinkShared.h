#pragma once
// What the view's LinkController shares with LinkThread and LinkTickThread.
// The workers hold it through a shared pointer, so a worker let go at
// shut-down still finds everything it uses.

#include "link/AircraftLists.h"
#include "link/LinkSettings.h"
#include "link/LinkView.h"
#include "link/NetworkSharing.h"
#include "link/SimTransport.h"
#include "platform/AutoResetEvent.h"
#include "platform/Guarded.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace kiv {

// Makes the transport of the link thread's own CFlightSimLink; never null.
using TransportFactory = std::function<std::unique_ptr<SimTransport>()>;

struct LinkTimings {
    int linkIdleWaitMs = 5000;   // LinkThread lets the user interface settle first
    int tickIdleWaitMs = 10000;  // and so does LinkTickThread
    int connectRetryMs = 5000;   // after a failed Connect
    int minCycleMs = 1000;       // a link cycle never lasts less
    int tickPollMs = 200;        // how often the tick thread looks at the clock
    int tickStopLimitMs = 2000;  // waits at shut-down before a worker is let go
    int linkStopLimitMs = 30000; // a batch to a silent simulator takes about 21 s
    // The wall clock in whole seconds; time() when empty.
    std::function<int64_t()> wallSeconds;
};

struct OwnPosition {
    double latitude = 0;
    double longitude = 0;
};

// Where Fly-To is heading, as the view last set it.
struct FlyToProgress {
    bool active = false;
    int line = 0;      // -1 the map center, 0 none, k >= 1 plan line k
    int planLines = 0; // lines of the plan in the open flight plan window; 0 when closed
    double targetLatitude = 0;
    double targetLongitude = 0;
};

// Posts to the view until the view goes away; Detach waits for a post in
// progress, so none reaches a destroyed view.
class ViewPoster {
public:
    explicit ViewPoster(LinkView& view) : view_(&view) {}
    void PostAircraftUpdate();
    void PostNextFlyToLine(int line);
    void WaitUntilIdle(std::chrono::milliseconds limit);
    void Detach();

private:
    std::mutex mutex_;
    LinkView* view_;
};

struct LinkShared {
    LinkShared(LinkView& linkView, TransportFactory transports, LinkTimings times,
               std::shared_ptr<AircraftLists> aircraft, std::shared_ptr<NetworkSharing> sharing)
        : makeTransport(std::move(transports)), timings(std::move(times)),
          lists(std::move(aircraft)), network(std::move(sharing)), view(linkView) {}

    int64_t Now() const;

    // Fixed before any worker starts.
    const TransportFactory makeTransport;
    const LinkTimings timings;
    const std::shared_ptr<AircraftLists> lists;
    const std::shared_ptr<NetworkSharing> network; // SendState and IsRunning from the workers

    // Written by the view's thread, copied by the workers once per cycle.
    Guarded<LinkSettings> settings;
    Guarded<FlyToProgress> flyTo;
    // Written by LinkThread, read by the map and by Fly-To.
    Guarded<OwnPosition> ownPosition;

    ViewPoster view;
    AutoResetEvent shutdownEvent; // ends LinkThread's wait at shut-down
    AutoResetEvent tickWake;      // ends LinkTickThread's pause when it is stopped
    std::atomic<bool> tickRun{false};

    // Whether a LinkThread runs. Changed only with linkMutex held, and
    // g_linkEnabled is changed only with it held too, so that a thread that
    // decides to end and a toggle that turns the link on again cannot miss
    // each other.
    std::mutex linkMutex;
    bool linkThreadRunning = false;
};

} // namespace kiv
