#pragma once
// The waypoint (*.wpt) and route (*.rt) files of the program directory and
// their compiled companions, read by CKivDoc::LoadWaypointRouteFiles: one
// piece of checking for the three targets that feed them.

#include <string>
#include <string_view>
#include <vector>

namespace kiv::fuzz {

enum class FixKind { Waypoints, Routes };

// `text` as the program directory's only file of its kind. Loading it
// compiles a companion unless an entry is unreadable; loading again, now
// from that companion, must give the same records to within a float.
void LoadFixText(FixKind kind, std::string_view text);
// `bytes` as the newer companion of an empty text file of each kind.
void LoadFixCompanions(std::string_view bytes);

std::vector<std::string> FixTextSeeds(FixKind kind);
std::vector<std::string> FixCompanionSeeds();

} // namespace kiv::fuzz
