#pragma once
// The flight plan's own texts, exactly as the user sees them.

namespace kiv {

inline constexpr const char* kTooManyNavaidsText = "Too many nav-aids in plan";
inline constexpr const char* kWindExceedsText = "Wind exceeds airplane's capabilities";
// Followed by the name of the waypoint the auto-route goes on from.
inline constexpr const char* kRoutingFromText = "Routing from ";
inline constexpr const char* kReadyText = "Ready";
// Auto-route by airways, with the idents of the two rows routed between.
inline constexpr const char* kNoAirwayRouteFormat = "No airway route found between %s and %s";

// The DP/STAR dialogs.
inline constexpr const char* kNoProcedureName = "None";
inline constexpr const char* kSelectDpTitle = "Select Departure Procedure";
inline constexpr const char* kSelectStarTitle = "Select Standard Approach Route";
inline constexpr const char* kSaveDpPrompt = "Save the current plan as a DP named:";
inline constexpr const char* kSaveStarPrompt = "Save the current plan as a STAR named:";
inline constexpr const char* kCreateDpTitle = "Create Departure Procedure";
inline constexpr const char* kCreateStarTitle = "Create Standard Approach Route";

} // namespace kiv
