#pragma once
// The messages of the simulator and Radar Contact plan exports and of the
// simulator plan import, exactly as the user sees them. "%s" marks where a
// name or path goes.

namespace kiv {

inline constexpr const char* kNeedTwoItemsText = "Need at least 2 items in plan to export";
inline constexpr const char* kEndsNotAirportsText =
    "Export failed.\nThe first and last items in the plan must be airports";
inline constexpr const char* kNoIcaoNameText = "Export failed\n, No ICAO name found for %s";
inline constexpr const char* kCouldNotOpenText = "Could not open %s";
inline constexpr const char* kNotFsPlanText = "%s\ndoes not appear to be a valid FS2000 plan";
// Files the import refuses as a whole, so that a plan is never half read:
// path, then line number.
inline constexpr const char* kFsLineTooLongText =
    "%s\nline %d is longer than 1024 characters; the plan was not imported";
inline constexpr const char* kFsBadWaypointText =
    "%s\nline %d is not a waypoint that can be read; the plan was not imported";
inline constexpr const char* kFsBadPositionText =
    "%s\nline %d holds a position or altitude out of range; the plan was not imported";

inline constexpr const char* kRadarContactStatusText = "Generating file for RC99 export...";

} // namespace kiv
