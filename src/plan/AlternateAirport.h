#pragma once
// The alternate airport of a plan. Only the simulator plan import fills it;
// the plan keeps it, the simulator plan export writes it back, and opening
// or importing any other plan empties it.

#include <string>

namespace kiv {

struct AlternateAirport {
    std::string ident;
    std::string name;
    double latitude = 0; // degrees
    double longitude = 0;
    double altitude = 0; // feet

    // The export writes an alternate only when both texts are set.
    bool IsSet() const { return !ident.empty() && !name.empty(); }
};

} // namespace kiv
