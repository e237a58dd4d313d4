#pragma once
// The texts the plan's files and formats show the user.

#include <string>
#include <string_view>

namespace kiv {

inline constexpr const char* kNeedTwoItemsText = "Need at least 2 items in plan to export";
inline constexpr const char* kEndsMustBeAirportsText =
    "Export failed.\nThe first and last items in the plan must be airports";

// "Could not open %s"
std::string CouldNotOpenText(std::string_view path);
// "%s does not appear to be a valid Kiv plan\nMaybe you need to import the
// plan from another version"
std::string NotKivPlanText(std::string_view path);
// "%s does not appear to be a valid SFP plan"
std::string NotSfpPlanText(std::string_view path);
// A plan of the old 1.x form whose count or entries cannot be read.
std::string NotKivOnePlanText(std::string_view path);
// A plan whose waypoint count cannot be read or is negative.
std::string DamagedPlanText(std::string_view path);
// Some of a plan's waypoints were cut off or unreadable and are left out.
std::string WaypointsLeftOutText(std::string_view path, long long read, long long stored);

} // namespace kiv
