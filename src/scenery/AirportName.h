#pragma once
// The name of a named airport as the database keeps it: without the runway
// or facility part that scenery designers append to it.

#include <string>
#include <string_view>

namespace kiv::bgl {

// Cuts the name before the first of these that it contains, looked for in
// this order: "- Runway", the last "-", "Rwy", the separate word "at" — but
// only when that marker does not open the name — then drops trailing blanks.
// "Foo - Runway 27" and "Foo-Bar Field" give "Foo"; "Seattle Tacoma Intl"
// stays as it is, because "at" inside a word is no marker.
std::string CleanAirportName(std::string_view name);

} // namespace kiv::bgl
