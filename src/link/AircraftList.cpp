/*
 * Keeps aircraft in arrival order, found by a linear search on their source. networkEntries_ must
 * equal the number of entries with a network source, so whatever adds or removes an entry adjusts
 * it too.
 */
#include "link/AircraftList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kiv {

namespace {

// The lists are searched for every aircraft at every update; two words
// compare faster than a call to memcmp.
bool SameSource(const SourceAddress& a, const SourceAddress& b) {
    // Copied with memcpy because a byte array need not be aligned for 64-bit reads.
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&a1, a.data() + 8, 8);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&b1, b.data() + 8, 8);
    return a0 == b0 && a1 == b1;
}

} // namespace

bool AircraftList::AddOrReplace(const AircraftEntry& entry) {
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const AircraftEntry& e) {
        return SameSource(e.source, entry.source);
    });
    // Looked for before the limit is tested, so a full list still takes updates. The count stays
    // as it is: an equal source is of the same kind.
    if (same != entries_.end()) {
        *same = entry;
        return true;
    }
    const bool network = IsNetworkSource(entry.source);
    if (network && networkEntries_ >= maxNetworkEntries_) return false;
    entries_.push_back(entry);
    if (network) ++networkEntries_;
    return true;
}

// The pointer goes into the vector, so use it before the list is next changed.
const AircraftEntry* AircraftList::Find(const SourceAddress& source) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const AircraftEntry& e) {
        return SameSource(e.source, source);
    });
    return it == entries_.end() ? nullptr : &*it;
}

void AircraftList::RemoveAt(size_t index) {
    if (index >= entries_.size()) return;
    // The source must be read before the erase, which moves later entries down one place.
    if (IsNetworkSource(entries_[index].source)) --networkEntries_;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AircraftList::Clear() {
    entries_.clear();
    networkEntries_ = 0;
}

} // namespace kiv
