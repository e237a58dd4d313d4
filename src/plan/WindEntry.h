#pragma once
// The wind set at a waypoint of the plan, kept by navaid record index: a
// navaid that occurs twice in the route has one wind.

#include <cstdint>
#include <unordered_map>

namespace kiv {

struct WindEntry {
    int32_t speed = 0;     // knots
    int32_t direction = 0; // degrees true, the direction the wind blows from

    bool operator==(const WindEntry&) const = default;
};

// planWinds: record index -> wind. A waypoint without an entry has no wind.
using PlanWinds = std::unordered_map<int32_t, WindEntry>;

} // namespace kiv
