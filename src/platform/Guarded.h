#pragma once
// A value that one thread writes and others read, always as a whole copy, so
// a reader never sees half of an update (a position's latitude without its
// longitude, a callsign while it is being replaced).

#include <mutex>
#include <utility>

namespace kiv {

template <typename T> class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}

    T Get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

} // namespace kiv
