#pragma once
// A worker thread whose end can be waited for with a time limit. A worker
// that does not end in time is let go (detached) rather than waited for
// forever, so everything it touches must be owned by the work itself (held
// through shared pointers), never borrowed from the one who started it.
// Used from one thread, the one that starts and ends the worker.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kiv {

class WorkerThread {
public:
    WorkerThread() = default;
    // A worker still running is let go.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `work` on a new thread. A previous worker is first waited for up
    // to `previousLimit` and let go when it has not ended by then.
    void Start(std::function<void()> work,
               std::chrono::milliseconds previousLimit = std::chrono::milliseconds(0));

    // Started and not yet returned from its work.
    bool Running() const;

    // Waits up to `limit` for the worker to end. True when it ended (or none
    // was started); false when it was let go still running.
    bool JoinWithin(std::chrono::milliseconds limit);

private:
    struct Completion {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };

    std::thread thread_;
    std::shared_ptr<Completion> completion_;
};

} // namespace kiv
