#pragma once
// The auto-route options in kiv.ini [View]: the ideal inter-station distance
// ("idealDist", kilometres, read as a single-precision "%f" and written with
// "%f") and the five flags.

#include "plan/AutoRoute.h"
#include "platform/ProfileFile.h"

namespace kiv {

AutoRouteOptions ReadAutoRouteOptions(const ProfileFile& settings);
// False (kiv.ini unchanged) when the file cannot be written.
bool WriteAutoRouteOptions(ProfileFile& settings, const AutoRouteOptions& options);

} // namespace kiv
