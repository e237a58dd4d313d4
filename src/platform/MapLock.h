#pragma once
// The one process-wide lock of the map: held by the whole map drawing, by
// the aircraft update that moves incoming aircraft onto the map, by every
// addition to the incoming aircraft list and by the FS200x extraction. It is
// re-entrant on its own thread. It lives until the process ends, so a worker
// that was let go at shut-down can never find it gone.
//
// Never wait for a worker (the link thread, the network receiver) while
// holding it: they take it to hand over aircraft.

#include <mutex>

namespace kiv {

std::recursive_mutex& MapLock();

// Holds MapLock for its scope. Functions that need the lock held take one
// by reference, so a call without it does not compile.
class MapLockHold {
public:
    MapLockHold() : lock_(MapLock()) {}
    MapLockHold(const MapLockHold&) = delete;
    MapLockHold& operator=(const MapLockHold&) = delete;

private:
    std::lock_guard<std::recursive_mutex> lock_;
};

} // namespace kiv
