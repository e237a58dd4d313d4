#pragma once
// The wind set at a waypoint of the plan, kept by navaid record index: a
// navaid that occurs twice in the route has one wind.

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace kiv {

struct WindEntry {
    int32_t speed = 0;     // knots
    int32_t direction = 0; // degrees true, the direction the wind blows from

    bool operator==(const WindEntry&) const = default;
};

// planWinds: record index -> wind. A waypoint without an entry has no wind.
using PlanWinds = std::unordered_map<int32_t, WindEntry>;

// The wind as a plan row keeps it, blowing towards a magnetic direction
// (0..360), at a place of magnetic variation `magVar` (degrees, west positive).
double WindTowardsMagnetic(const WindEntry& wind, double magVar);

// The wind a plan row's speed and towards-magnetic direction came from, as
// a plan file stores them; nothing for values a row cannot have (not finite,
// a speed outside 0..400 knots, a direction outside 0..360).
std::optional<WindEntry> WindFromTowardsMagnetic(double speed, double towards, double magVar);

} // namespace kiv
