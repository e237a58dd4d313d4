/*
 * Runs one piece of work at a time on its own thread and reports its end through a completion
 * record that starter and worker share.
 */
#include "platform/WorkerThread.h"

namespace kiv {

WorkerThread::~WorkerThread() {
    // Destroying a std::thread that is still joinable would terminate the program.
    if (thread_.joinable()) thread_.detach();
}

void WorkerThread::Start(std::function<void()> work, std::chrono::milliseconds previousLimit) {
    JoinWithin(previousLimit);
    auto completion = std::make_shared<Completion>();
    completion_ = completion;
    // The lambda holds its own reference to the record, so a detached worker can still signal
    // after completion_ has been reset or replaced.
    thread_ = std::thread([completion, work = std::move(work)] {
        work();
        {
            std::lock_guard lock(completion->mutex);
            completion->done = true;
        }
        completion->ended.notify_all();
    });
}

bool WorkerThread::Running() const {
    if (!completion_) return false;
    std::lock_guard lock(completion_->mutex);
    return !completion_->done;
}

bool WorkerThread::JoinWithin(std::chrono::milliseconds limit) {
    if (!thread_.joinable()) return true;
    bool done;
    {
        std::unique_lock lock(completion_->mutex);
        done = completion_->ended.wait_for(lock, limit, [this] { return completion_->done; });
    }
    if (done) {
        thread_.join();
    } else {
        thread_.detach();
    }
    completion_.reset();
    return done;
}

} // namespace kiv
