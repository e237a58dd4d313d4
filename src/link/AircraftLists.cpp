/*
 * Moves aircraft from the incoming list to the shown one and ages them off the map. AddIncoming
 * and Free take MapLock themselves, while UpdateShown relies on the hold its caller passes.
 */
#include "link/AircraftLists.h"

#include <optional>

namespace kiv {

bool AircraftLists::AddIncoming(const AircraftEntry& entry) {
    const MapLockHold hold;
    return incoming_.AddOrReplace(entry);
}

void AircraftLists::UpdateShown(const MapLockHold&, int64_t now,
                                const std::function<void(const AircraftEntry&)>& draw) {
    // Runs before either list changes, while shown_ still has the old positions.
    if (draw)
        for (const AircraftEntry& entry : incoming_)
            for (const AircraftEntry& old : shown_)
                if (old.source == entry.source) draw(old);
    // Going backwards, each RemoveAt takes the last entry, so no index shifts and the list ends
    // empty.
    for (size_t i = incoming_.size(); i-- > 0;) {
        AircraftEntry entry = incoming_[i];
        // Room is made only for a source not yet shown; a replacement needs none.
        if (IsNetworkSource(entry.source) && shown_.networkEntries() >= kMaxShownNetworkAircraft &&
            shown_.Find(entry.source) == nullptr)
            DropOldestNetworkAircraft(draw);
        if (draw) draw(entry);
        entry.lastDrawn = now;
        shown_.AddOrReplace(entry);
        incoming_.RemoveAt(i);
    }
    for (size_t i = shown_.size(); i-- > 0;) {
        // With `now` 1000, an entry drawn at 970 stays and one drawn at 969 goes.
        if (shown_[i].lastDrawn >= now - kAircraftShownSeconds) continue;
        if (draw) draw(shown_[i]);
        shown_.RemoveAt(i);
    }
}

void AircraftLists::DropOldestNetworkAircraft(
    const std::function<void(const AircraftEntry&)>& draw) {
    std::optional<size_t> oldest;
    for (size_t i = 0; i < shown_.size(); ++i)
        if (IsNetworkSource(shown_[i].source) &&
            (!oldest || shown_[i].lastDrawn < shown_[*oldest].lastDrawn))
            oldest = i;
    if (!oldest) return;
    if (draw) draw(shown_[*oldest]);
    shown_.RemoveAt(*oldest);
}

void AircraftLists::Free() {
    const MapLockHold hold;
    incoming_.Clear();
    shown_.Clear();
}

std::shared_ptr<AircraftLists> ProcessAircraftLists() {
    static const auto lists = std::make_shared<AircraftLists>();
    return lists;
}

} // namespace kiv
