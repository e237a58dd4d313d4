#pragma once
// An event that lets one waiter through per signal and then closes again by
// itself: the workers' shutdown and wake-up signals. A signal given while
// nobody waits is kept for the next wait. Any thread may signal or wait.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kiv {

class AutoResetEvent {
public:
    void Signal();
    // True when the event was signalled (it is closed again on return); false
    // when `limit` passed first. A limit of zero or less only looks.
    bool WaitFor(std::chrono::milliseconds limit);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};

} // namespace kiv
