#pragma once
// airports.dat and its compiled companion airports.dat.c, read by
// CKivDoc::LoadAirportNames: the checking shared by their two targets.

#include <string>
#include <string_view>
#include <vector>

namespace kiv::fuzz {

// `text` as airports.dat. Loading it compiles the companion; loading again,
// now from the companion, must give the same table.
void LoadAirportNamesText(std::string_view text);
// `bytes` as the newer companion of an airports.dat that names one airport.
void LoadAirportNamesCompanion(std::string_view bytes);

std::vector<std::string> AirportNamesTextSeeds();
std::vector<std::string> AirportNamesCompanionSeeds();

} // namespace kiv::fuzz
