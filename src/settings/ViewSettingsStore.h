#pragma once
// The view's settings in kiv.ini [View] as a whole: the view options, and the
// auto-route, link, Fly-To and network settings that are read and saved with
// them, plus the two keys of starting with the last scenery list. Integers and
// switches are written with "%d", idealDist with "%f", the link times with
// "%lf", always in the "C" locale.

#include "link/LinkSettings.h"
#include "map/ViewOptions.h"
#include "plan/AutoRoute.h"
#include "platform/ProfileFile.h"

#include <cstddef>
#include <string>

namespace kiv {

// The longest list name "lastSceneryList" holds.
inline constexpr size_t kMaxLastSceneryList = 255;

// What the view keeps of [View] besides its options.
struct ViewSettings {
    AutoRouteOptions autoRoute;
    LinkSettings link;
    bool startWithLastList = false; // "startWithLastList", written at once
    std::string lastSceneryList;    // "lastSceneryList", written by the list loader
};

// Every key, each with its default when absent; `options` takes the view options.
ViewSettings ReadViewSettings(const ProfileFile& ini, ViewOptions& options);

// "lastSceneryList" as the list loader last wrote it, cut to its length.
std::string ReadLastSceneryList(const ProfileFile& ini);

// "Save Options": every saved view option, the auto-route options and the
// link settings, in one rewrite of kiv.ini. False when it could not be written.
bool SaveOptions(const ViewOptions& options, const ViewSettings& settings, ProfileFile& ini);

// "Start with last scenery list" changed: writes startWithLastList, and
// lastSceneryList too when a last list is remembered.
bool WriteStartWithLastList(const ViewSettings& settings, ProfileFile& ini);

} // namespace kiv
