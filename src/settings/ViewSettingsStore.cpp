/*
 * Moves the view's settings between kiv.ini and two objects: ViewOptions loads and saves itself,
 * ViewSettings carries the rest. Reading covers both, but SaveOptions leaves the two last-list
 * keys alone; they go through WriteStartWithLastList.
 */
#include "settings/ViewSettingsStore.h"

#include "plan/AutoRouteSettings.h"

namespace kiv {

namespace {

constexpr const char* kSection = "View";
constexpr const char* kStartWithLastListKey = "startWithLastList";
constexpr const char* kLastSceneryListKey = "lastSceneryList";

} // namespace

ViewSettings ReadViewSettings(const ProfileFile& ini, ViewOptions& options) {
    options.Load(ini);
    ViewSettings settings;
    settings.autoRoute = ReadAutoRouteOptions(ini);
    settings.link = ReadLinkSettings(ini);
    settings.startWithLastList = ini.GetInt(kSection, kStartWithLastListKey, 0) != 0;
    settings.lastSceneryList = ReadLastSceneryList(ini);
    return settings;
}

std::string ReadLastSceneryList(const ProfileFile& ini) {
    // A name of 300 characters comes back as its first 255, an absent key as an empty string.
    return ini.GetString(kSection, kLastSceneryListKey, "").substr(0, kMaxLastSceneryList);
}

bool SaveOptions(const ViewOptions& options, const ViewSettings& settings, ProfileFile& ini) {
    ini.BeginUpdate();
    bool written = options.Save(ini);
    // The call stands left of &&, so it runs even after an earlier failure.
    written = WriteAutoRouteOptions(ini, settings.autoRoute) && written;
    written = WriteLinkSettings(settings.link, ini) && written;
    return ini.EndUpdate() && written;
}

bool WriteStartWithLastList(const ViewSettings& settings, ProfileFile& ini) {
    ini.BeginUpdate();
    ini.WriteInt(kSection, kStartWithLastListKey, settings.startWithLastList ? 1 : 0);
    // With no name remembered, the key in the file stays as it is.
    if (!settings.lastSceneryList.empty())
        ini.WriteString(kSection, kLastSceneryListKey, settings.lastSceneryList);
    return ini.EndUpdate();
}

} // namespace kiv
