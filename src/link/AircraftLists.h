#pragma once
// The incoming aircraft list (filled by the link thread and the network
// receiver) and the shown aircraft list (what the map's overlay has drawn),
// both guarded by MapLock: every access goes through a MapLockHold.

#include "link/AircraftList.h"
#include "platform/MapLock.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kiv {

// Other copies' aircraft waiting to be drawn; enough for any local network.
inline constexpr size_t kMaxIncomingNetworkAircraft = 256;
// Other copies' aircraft on the map at once: a new one beyond these takes the
// place of the one drawn longest ago, so spoofed senders cannot cover the map.
inline constexpr size_t kMaxShownNetworkAircraft = 256;
// An aircraft not drawn again for this long is taken off the map.
inline constexpr int64_t kAircraftShownSeconds = 30;

class AircraftLists {
public:
    AircraftLists() : incoming_(kMaxIncomingNetworkAircraft), shown_(kMaxShownNetworkAircraft) {}

    // Takes MapLock and adds to the incoming list. False when dropped.
    bool AddIncoming(const AircraftEntry& entry);

    AircraftList& Incoming(const MapLockHold&) { return incoming_; }
    AircraftList& Shown(const MapLockHold&) { return shown_; }

    // The aircraft update's bookkeeping, with `draw` called where the
    // overlay draws (drawing an entry a second time erases it): for each
    // incoming aircraft its old pictures are drawn again; then each incoming
    // entry, last to first, is drawn, stamped `now`, added to the shown list
    // and taken off the incoming one (a new network aircraft beyond
    // kMaxShownNetworkAircraft first erases and removes the network aircraft
    // drawn longest ago); last, each shown entry, last to first,
    // drawn before now - 30 s is drawn again and removed. An overlay that
    // works out what changed by itself passes no `draw`.
    void UpdateShown(const MapLockHold& hold, int64_t now,
                     const std::function<void(const AircraftEntry&)>& draw);

    // Empties both lists (at shut-down), taking MapLock.
    void Free();

private:
    void DropOldestNetworkAircraft(const std::function<void(const AircraftEntry&)>& draw);

    AircraftList incoming_;
    AircraftList shown_;
};

// The lists of the process. Shared, so a worker let go at shut-down keeps
// them alive.
std::shared_ptr<AircraftLists> ProcessAircraftLists();

} // namespace kiv
