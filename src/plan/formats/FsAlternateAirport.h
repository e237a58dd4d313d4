#pragma once
// The alternate airport of a plan. Only the simulator plan import fills it;
// the plan window keeps it, and the export writes it back.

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
