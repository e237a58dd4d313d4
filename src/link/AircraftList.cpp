#include "link/AircraftList.h"

#include <algorithm>

namespace kiv {

bool AircraftList::AddOrReplace(const AircraftEntry& entry) {
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const AircraftEntry& e) {
        return e.source == entry.source;
    });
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

const AircraftEntry* AircraftList::Find(const SourceAddress& source) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const AircraftEntry& e) { return e.source == source; });
    return it == entries_.end() ? nullptr : &*it;
}

void AircraftList::RemoveAt(size_t index) {
    if (index >= entries_.size()) return;
    if (IsNetworkSource(entries_[index].source)) --networkEntries_;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AircraftList::Clear() {
    entries_.clear();
    networkEntries_ = 0;
}

} // namespace kiv
