/*
 * Turns a navaid type into fixed English text by using its numeric code, which counts from 1, as a
 * position in a constant table.
 */
#include "database/NavaidRecord.h"

#include <array>

namespace kiv {

std::string_view NavaidTypeName(NavaidType type) {
    // Entries stand in the order of the type codes, so a new type needs its text at the matching
    // place; with too few entries the last ones would be empty views without a compile error.
    static constexpr std::array<std::string_view, kNavaidTypeCount> kNames = {"NDB",
                                                                              "ILS",
                                                                              "VOR",
                                                                              "Airport",
                                                                              "Inner marker",
                                                                              "Middle marker",
                                                                              "Outer marker",
                                                                              "Runway",
                                                                              "GPS fix",
                                                                              "ATIS station",
                                                                              "Dynamic Object",
                                                                              "Dynamic Scenery",
                                                                              "Waypoint",
                                                                              "Route segment"};
    const int code = static_cast<int>(type);
    // A cast can give the enum a value outside its codes; such a value yields empty text instead
    // of an index outside the table.
    if (code < 1 || code > kNavaidTypeCount) return "";
    // Code 1 reads entry 0, "NDB", and code 4 reads entry 3, "Airport".
    return kNames[static_cast<size_t>(code - 1)];
}

} // namespace kiv
