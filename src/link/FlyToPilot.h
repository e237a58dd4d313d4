#pragma once
// Fly-To: steers the simulated aircraft through its autopilot toward the
// map center or a line of the flight plan, one cycle every
// linkFlyUpdateTime seconds on a thread of its own, until it is switched
// off or a cycle cannot reach the simulator. The view calls every member
// from its own thread; the hooks are called on the Fly-To thread and must
// only post to the view.

#include "link/FlyToControl.h"
#include "link/FlyToTarget.h"
#include "link/LinkShared.h"

#include <chrono>
#include <functional>
#include <memory>

namespace kiv {

struct FlyToTimings {
    int idleWaitMs = 5000;   // the thread lets the user interface settle first
    int stopLimitMs = 30000; // a batch to a silent simulator takes about 21 s
};

class FlyToPilot final : public FlyToControl {
public:
    struct Hooks {
        // A cycle could not connect: Fly-To is off; say "Can't find
        // FlightSim. Is it running?" and repaint.
        std::function<void()> cantFindSimulator;
        std::function<void(std::chrono::milliseconds limit)> waitUntilIdle;
    };

    FlyToPilot(TransportFactory makeTransport, Hooks hooks, FlyToTimings timings = {});
    // Switches Fly-To off, wakes the thread and waits for it (within the
    // limit); the hooks are never called afterwards.
    ~FlyToPilot() override;
    FlyToPilot(const FlyToPilot&) = delete;
    FlyToPilot& operator=(const FlyToPilot&) = delete;

    // The link options were accepted: the next cycle uses them, at once.
    void SetSettings(const LinkSettings& settings);

    // "Fly To Map Center": off when Fly-To is on, else on toward the center.
    void ToggleMapCenter(double centerLatitude, double centerLongitude);
    // Plan line k of a plan of `lines` lines (`plan` describes it; unused for
    // k = 0, which stops flying to plan lines), seen from the aircraft's last
    // known position.
    void FlyToPlanLine(int k, int lines, const FlyToLine& plan, double ownLatitude,
                       double ownLongitude);
    // Turns Fly-To off when it is on.
    void StopFlyTo();

    bool active() const;
    // The map-center command's check mark.
    bool towardMapCenter() const { return active() && order().line == -1; }
    // The line flown to (-1 the center, 0 none) and the target.
    FlyToOrder order() const;
    bool ThreadRunning() const;

    void ClearActive() override;
    void Wake() override;
    void WaitForEnd() override;

private:
    struct Shared;
    void Activate();
    static void Run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    WorkerThread thread_;
};

} // namespace kiv
