#pragma once
// The last view in kiv.ini [View]: written when the map view closes, brought
// back on its first draw when "startWithLastView" is on.

#include "map/Viewport.h"
#include "platform/ProfileFile.h"

namespace kiv {

// "lastViewZoom" ("%d"), "lastViewLat" and "lastViewLon" ("%lf"). False when
// kiv.ini could not be written.
bool SaveLastView(const Viewport& view, ProfileFile& ini);

// Once per view (lastViewRestored): when "startWithLastView" is on, centers
// on the saved position and zooms to the saved level. Positions that are not
// numbers read as 0; levels are kept within 1..kMaxZoomLevel.
void RestoreLastView(Viewport& view, const ProfileFile& ini);

// The "Start with Last View" setting, written at once when it changes.
bool StartWithLastView(const ProfileFile& ini);
bool SetStartWithLastView(ProfileFile& ini, bool on);

} // namespace kiv
