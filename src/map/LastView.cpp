/*
 * Carries the map's center and zoom level from one session to the next through the ini file.
 * Saving writes the three values; restoring acts at most once per view, centering first and then
 * zooming in single steps until the level matches or a step is refused.
 */
#include "map/LastView.h"

#include "map/ViewportConstants.h"
#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

constexpr const char* kSection = "View";

double ReadDegrees(const ProfileFile& ini, const char* key) {
    const std::optional<double> value = ScanFiniteNumber(ini.GetString(kSection, key, "0"));
    return value && std::isfinite(*value) ? *value : 0;
}

} // namespace

bool SaveLastView(const Viewport& view, ProfileFile& ini) {
    bool saved = ini.WriteInt(kSection, "lastViewZoom", view.zoomLevel);
    // The write stands before "&& saved", so a failed earlier write does not keep the later ones
    // from being tried.
    saved = ini.WriteString(kSection, "lastViewLat", FormatCLocale("%lf", view.centerLat)) && saved;
    saved = ini.WriteString(kSection, "lastViewLon", FormatCLocale("%lf", view.centerLon)) && saved;
    return saved;
}

void RestoreLastView(Viewport& view, const ProfileFile& ini) {
    if (view.lastViewRestored) return;
    // Marked before the setting is read, so switching it on later does not move a view already in
    // use.
    view.lastViewRestored = true;
    if (!StartWithLastView(ini)) return;
    view.CenterAt(ReadDegrees(ini, "lastViewLat"), ReadDegrees(ini, "lastViewLon"));
    // Stepped from wherever the view stands: a scenery list loaded at start-up
    // has already zoomed it to fit.
    const int level = std::clamp(ini.GetInt(kSection, "lastViewZoom", 1), 1, kMaxZoomLevel);
    while (view.zoomLevel < level && view.ZoomIn()) {
    }
    while (view.zoomLevel > level && view.ZoomOut()) {
    }
}

bool StartWithLastView(const ProfileFile& ini) {
    return ini.GetInt(kSection, "startWithLastView", 0) != 0;
}

bool SetStartWithLastView(ProfileFile& ini, bool on) {
    return ini.WriteInt(kSection, "startWithLastView", on ? 1 : 0);
}

} // namespace kiv
