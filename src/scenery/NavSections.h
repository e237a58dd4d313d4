#pragma once
// The waypoint and airway sections of the BGL files of FS2000 and later,
// found through the section table that files with the AFD tag carry: every
// intersection under its 7-character key (two region characters, then the
// identifier) with its position, and every airway as one route text, its
// name followed by the keys of its waypoints, separated by single blanks.
// Blanks in keys and names become '_' so that a route text splits into its
// words again.

#include "platform/ByteReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kiv {

struct WaypointPosition {
    double lat = 0;
    double lon = 0;
};

// Waypoints by key, in the order their keys were first seen; a later
// position of a key replaces the earlier one.
class WaypointTable {
public:
    void Put(const std::string& key, WaypointPosition position);
    const WaypointPosition* Find(const std::string& key) const;
    size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, WaypointPosition>>& entries() const {
        return entries_;
    }

private:
    std::vector<std::pair<std::string, WaypointPosition>> entries_;
    std::unordered_map<std::string, size_t> where_;
};

struct NavSectionContents {
    std::vector<std::pair<std::string, WaypointPosition>> waypoints; // in file order
    std::vector<std::string> routes;
    // Where a section or record that runs out of the file starts: the file is
    // damaged, and what was read before it should not be trusted either.
    std::optional<size_t> damagedAt;
};

// Nothing for a file without the AFD tag or without a section table.
NavSectionContents ReadNavSections(const ByteReader& file);

} // namespace kiv
