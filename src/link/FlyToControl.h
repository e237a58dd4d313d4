#pragma once
// What the link's start-up, options and shut-down need of Fly-To, which
// owns its own thread and event. Called on the view's thread only.

namespace kiv {

class FlyToControl {
public:
    virtual ~FlyToControl() = default;

    // Clears the active flag, so the Fly-To thread ends after its cycle.
    virtual void ClearActive() = 0;
    // Signals the Fly-To event: the thread starts its next cycle at once.
    virtual void Wake() = 0;
    // Waits for the Fly-To thread to end (with a time limit of its own).
    virtual void WaitForEnd() = 0;
};

} // namespace kiv
