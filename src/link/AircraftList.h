#pragma once
// An ordered list of aircraft with add-or-replace: an entry from a source
// already in the list overwrites that entry in place, whole (its last-drawn
// time included); any other is appended. Plain data: whoever shares a list
// guards it (the process's lists are guarded by MapLock, see AircraftLists.h).

#include "link/AircraftEntry.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace kiv {

class AircraftList {
public:
    // At most `maxNetworkEntries` entries from other copies are kept; a new
    // one beyond that is dropped (a replacement always goes in). The own
    // aircraft and AI traffic are never limited, so a flood of datagrams
    // cannot push them out.
    explicit AircraftList(size_t maxNetworkEntries = std::numeric_limits<size_t>::max())
        : maxNetworkEntries_(maxNetworkEntries) {}

    // False when the entry was dropped.
    bool AddOrReplace(const AircraftEntry& entry);
    // The entry from `source`, or null.
    const AircraftEntry* Find(const SourceAddress& source) const;
    void RemoveAt(size_t index);
    void Clear();

    size_t size() const { return entries_.size(); }
    size_t networkEntries() const { return networkEntries_; }
    bool empty() const { return entries_.empty(); }
    const AircraftEntry& operator[](size_t index) const { return entries_[index]; }
    std::vector<AircraftEntry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<AircraftEntry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<AircraftEntry> entries_;
    size_t maxNetworkEntries_;
    size_t networkEntries_ = 0;
};

} // namespace kiv
