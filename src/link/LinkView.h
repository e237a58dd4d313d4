#pragma once
// What the link's workers ask of the map view. Called on the worker threads:
// an implementation posts a command to the view's own thread and returns.

#include <chrono>

namespace kiv {

// The view's commands these posts stand for.
inline constexpr int kAircraftUpdateCommand = 32864;
inline constexpr int kNextFlyToLineCommand = 32853;

class LinkView {
public:
    virtual ~LinkView() = default;

    // Command 32864: draw the aircraft now in the incoming list.
    virtual void PostAircraftUpdate() = 0;
    // Command 32853: fly on to the plan line after `line`, the line being flown
    // to when the aircraft came near; a post that arrives after the view has
    // moved on can be told by it.
    virtual void PostNextFlyToLine(int line) = 0;
    // Returns once the user interface has nothing left to do, or after
    // `limit`, or at once while the view is being destroyed. The default
    // returns at once.
    virtual void WaitUntilIdle(std::chrono::milliseconds limit) { (void)limit; }
};

} // namespace kiv
