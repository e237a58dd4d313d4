/*
 * Forwards the workers' posts under one mutex, so that once Detach has cleared the pointer a later
 * post does nothing.
 */
#include "link/LinkShared.h"

#include <ctime>

namespace kiv {

void ViewPoster::PostAircraftUpdate() {
    std::lock_guard lock(mutex_);
    if (view_ != nullptr) view_->PostAircraftUpdate();
}

void ViewPoster::PostNextFlyToLine(int line) {
    std::lock_guard lock(mutex_);
    if (view_ != nullptr) view_->PostNextFlyToLine(line);
}

void ViewPoster::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::lock_guard lock(mutex_);
    // The mutex stays held during the wait, so Detach blocks until the view's WaitUntilIdle
    // returns.
    if (view_ != nullptr) view_->WaitUntilIdle(limit);
}

void ViewPoster::Detach() {
    std::lock_guard lock(mutex_);
    view_ = nullptr;
}

int64_t LinkShared::Now() const {
    return timings.wallSeconds ? timings.wallSeconds() : static_cast<int64_t>(std::time(nullptr));
}

} // namespace kiv
