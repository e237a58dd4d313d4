/*
 * Keeps one flag under a mutex: Signal sets it and WaitFor clears it on return, so several signals
 * before a wait count as one.
 */
#include "platform/AutoResetEvent.h"

namespace kiv {

void AutoResetEvent::Signal() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_one();
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (limit.count() > 0) changed_.wait_for(lock, limit, [this] { return signalled_; });
    const bool signalled = signalled_;
    signalled_ = false;
    return signalled;
}

} // namespace kiv
