#pragma once
// kiv.ini [Plan] keys of the plan files' dialogs: the folders they last used.

namespace kiv {

// The folder of the last plan opened or saved (empty: none yet).
inline constexpr const char* kLastPlanDirectoryKey = "lastPlanDirectory";
// The folder of the last ACS-GPS program written.
inline constexpr const char* kLastAcsGpsDirectoryKey = "lastACSGPSdirectory";

} // namespace kiv
