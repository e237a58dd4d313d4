/*
 * Runs Fly-To as a worker thread that repeats connect, steer, disconnect and wait, while the
 * view's calls change what it steers to. Both sides meet only in Shared: the view stores an order
 * or settings there, and the thread takes fresh copies in every cycle. The active flag is the
 * request to run and threadRunning is the thread's own answer, so switching off means clearing the
 * flag and then signalling the event to cut the wait short.
 */
#include "link/FlyToPilot.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace kiv {

// Held by the pilot and by the thread through a shared_ptr, so a thread that outlasts WaitForEnd
// still has valid state. No code here holds runMutex and hookMutex at once, which rules out a
// deadlock between them.
struct FlyToPilot::Shared {
    Shared(TransportFactory transports, Hooks given, FlyToTimings times)
        : makeTransport(std::move(transports)), hooks(std::move(given)), timings(times) {}

    const TransportFactory makeTransport;
    Guarded<FlyToOrder> order;
    Guarded<LinkSettings> settings;
    AutoResetEvent event; // "flyevent": ends the wait between cycles

    // The active flag and whether a thread runs change together under
    // runMutex, so that a thread deciding to end and a view switching Fly-To
    // on again cannot miss each other.
    mutable std::mutex runMutex;
    bool active = false;
    bool threadRunning = false;

    // Cleared by the pilot's destruction, so a thread let go never calls them.
    std::mutex hookMutex;
    Hooks hooks;
    const FlyToTimings timings;

    bool Active() const {
        std::lock_guard lock(runMutex);
        return active;
    }
};

FlyToPilot::FlyToPilot(TransportFactory makeTransport, Hooks hooks, FlyToTimings timings)
    : shared_(std::make_shared<Shared>(std::move(makeTransport), std::move(hooks), timings)) {}

FlyToPilot::~FlyToPilot() {
    // The flag must be cleared before the wake-up, or the thread could see itself still active and
    // steer for another cycle.
    ClearActive();
    Wake();
    WaitForEnd();
    // Taking the lock also waits for a hook call in progress to return.
    std::lock_guard lock(shared_->hookMutex);
    shared_->hooks = {};
}

void FlyToPilot::SetSettings(const LinkSettings& settings) {
    shared_->settings.Set(Sanitized(settings));
    Wake();
}

void FlyToPilot::ToggleMapCenter(double centerLatitude, double centerLongitude) {
    FlyToOrder order = shared_->order.Get();
    order.line = -1;
    order.altitude = -1;
    if (active()) {
        shared_->order.Set(order);
        ClearActive();
        Wake();
        return;
    }
    order.targetLatitude = centerLatitude;
    order.targetLongitude = centerLongitude;
    shared_->order.Set(order);
    Activate();
}

void FlyToPilot::FlyToPlanLine(int k, int lines, const FlyToLine& plan, double ownLatitude,
                               double ownLongitude) {
    if (k <= 0) {
        FlyToOrder order = shared_->order.Get();
        order.line = 0;
        order.altitude = -1;
        shared_->order.Set(order);
        ClearActive();
        Wake();
        return;
    }
    shared_->order.Set(OrderForPlanLine(k, lines, plan, ownLatitude, ownLongitude));
    Activate();
}

void FlyToPilot::StopFlyTo() {
    if (!active()) return;
    const FlyToOrder order = shared_->order.Get();
    // Fly-To is on here, so the toggle takes its switch-off branch: the coordinates passed go
    // unused and the order is left with line -1.
    ToggleMapCenter(order.targetLatitude, order.targetLongitude);
}

bool FlyToPilot::active() const {
    return shared_->Active();
}

FlyToOrder FlyToPilot::order() const {
    return shared_->order.Get();
}

bool FlyToPilot::ThreadRunning() const {
    std::lock_guard lock(shared_->runMutex);
    return shared_->threadRunning;
}

void FlyToPilot::ClearActive() {
    std::lock_guard lock(shared_->runMutex);
    shared_->active = false;
}

void FlyToPilot::Wake() {
    shared_->event.Signal();
}

void FlyToPilot::WaitForEnd() {
    thread_.JoinWithin(std::chrono::milliseconds(shared_->timings.stopLimitMs));
}

void FlyToPilot::Activate() {
    // Held through Start without blocking the old thread, which does not take runMutex again once
    // it has cleared threadRunning.
    std::lock_guard lock(shared_->runMutex);
    shared_->active = true;
    // A thread that has not yet noticed a switch-off simply carries on, and takes the new order in
    // its next cycle.
    if (shared_->threadRunning) return;
    shared_->threadRunning = true;
    // The previous thread has said it ends; it only has to return.
    thread_.Start([shared = shared_] { Run(shared); }, std::chrono::milliseconds(1000));
}

void FlyToPilot::Run(const std::shared_ptr<Shared>& shared) {
    // Created on this thread because a CFlightSimLink must be used from one thread only.
    CFlightSimLink link(shared->makeTransport());
    {
        std::lock_guard lock(shared->hookMutex);
        if (shared->hooks.waitUntilIdle)
            shared->hooks.waitUntilIdle(std::chrono::milliseconds(shared->timings.idleWaitMs));
    }
    for (;;) {
        {
            std::lock_guard lock(shared->runMutex);
            if (!shared->active) {
                shared->threadRunning = false;
                return;
            }
        }
        if (!link.Connect()) {
            {
                // Both flags drop before the hook is called, so the view already finds Fly-To off
                // and can start a new thread.
                std::lock_guard lock(shared->runMutex);
                shared->active = false;
                shared->threadRunning = false;
            }
            std::lock_guard lock(shared->hookMutex);
            if (shared->hooks.cantFindSimulator) shared->hooks.cantFindSimulator();
            return;
        }
        const LinkSettings settings = shared->settings.Get();
        SteerToward(link, shared->order.Get(), settings); // a failed cycle writes nothing
        link.Disconnect();
        // Seconds become whole milliseconds, the rest cut off: 1.2345 s waits 1234 ms.
        const double waitMs = std::trunc(settings.linkFlyUpdateTime * 1000);
        shared->event.WaitFor(std::chrono::milliseconds(static_cast<int64_t>(waitMs)));
    }
}

} // namespace kiv
