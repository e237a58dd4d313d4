#include "platform/MapLock.h"

namespace kiv {

std::recursive_mutex& MapLock() {
    // Never destroyed: workers let go at shut-down may still take it.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

} // namespace kiv
