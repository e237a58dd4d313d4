/*
 * Finds where an appended runway or facility part begins, cuts the name there and trims the blanks
 * left at the end.
 */
#include "scenery/AirportName.h"

namespace kiv::bgl {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

bool IsBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

// The word "at" standing between blanks (or at the end), never the letters
// inside a word such as "Seattle".
size_t FindWordAt(std::string_view name) {
    // Starting at 1 keeps name[at - 1] inside the string.
    for (size_t at = name.find("at", 1); at != std::string_view::npos;
         at = name.find("at", at + 1)) {
        const bool startsWord = IsBlank(name[at - 1]);
        const bool endsWord = at + 2 == name.size() || IsBlank(name[at + 2]);
        if (startsWord && endsWord) return at;
    }
    return std::string_view::npos;
}

size_t FindMarker(std::string_view name) {
    // Tried before the last hyphen because of names such as "Foo - Runway 9-27", which would
    // otherwise become "Foo - Runway 9".
    if (const size_t at = name.find("- Runway"); at != std::string_view::npos) return at;
    if (const size_t at = name.rfind('-'); at != std::string_view::npos) return at;
    if (const size_t at = name.find("Rwy"); at != std::string_view::npos) return at;
    return FindWordAt(name);
}

} // namespace

std::string CleanAirportName(std::string_view name) {
    const size_t marker = FindMarker(name);
    // A marker at 0 would leave an empty name, so the name stays whole and no later marker is
    // tried.
    if (marker != std::string_view::npos && marker > 0) name = name.substr(0, marker);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    return std::string(name);
}

} // namespace kiv::bgl
