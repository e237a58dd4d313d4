#pragma once
// Waypoint files (*.wpt: named fixes) and route files (*.rt: airway
// segments) in the program directory, and their compiled companions (the
// text name + ".c"), which CKivDoc::LoadWaypointRouteFiles reads instead of
// the text while they are newer. The readers are exposed for tests.

#include "platform/ByteReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// A waypoint (lat, lon) or a route segment (from lat, lon to endLat, endLon).
struct FixEntry {
    std::string name; // at most kNameLength characters: longer words are cut
    double lat = 0;
    double lon = 0;
    double endLat = 0;
    double endLon = 0;
    bool operator==(const FixEntry&) const = default;
};

// The entries of a text up to its end or its first unreadable entry.
struct FixFileText {
    std::vector<FixEntry> entries;
    bool failed = false; // an entry could not be read; `entries` hold those before it
};

FixFileText ParseWaypointText(std::string_view text);
FixFileText ParseRouteText(std::string_view text);

// The compiled companion: per entry a length byte, the name, and the
// coordinates (2 for waypoints, 4 for routes) as little-endian floats.
std::string EncodeFixCompanion(const std::vector<FixEntry>& entries, int coordinates);
// Nothing when an entry runs past the end of the bytes.
std::optional<std::vector<FixEntry>> DecodeFixCompanion(ByteReader bytes, int coordinates);

} // namespace kiv
