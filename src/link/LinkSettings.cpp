/*
 * Moves the link settings between the profile's View section and a LinkSettings, and brings
 * unusable values back into range. One table of keys and member pointers drives reading, writing
 * and clamping, while the callsign, address and port are handled by name. Reading starts from a
 * default LinkSettings, so a missing key keeps its default, and ends in Sanitized. Writing groups
 * all keys into one profile update.
 */
#include "link/LinkSettings.h"

#include "link/AircraftState.h"
#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

constexpr const char* kSection = "View";
constexpr const char* kLinkKey = "Link";

// A key that is present but does not scan as a finite number counts as missing and gives the
// fallback.
double ReadSeconds(const ProfileFile& profile, const char* key, double fallback) {
    if (!profile.HasKey(kSection, key)) return fallback;
    const std::optional<double> value = ScanFiniteNumber(profile.GetString(kSection, key, ""));
    return value ? *value : fallback;
}

bool ReadSwitch(const ProfileFile& profile, const char* key, bool fallback) {
    return profile.GetInt(kSection, key, fallback ? 1 : 0) != 0;
}

double ClampSeconds(double seconds, double fallback) {
    // Tested first because std::clamp gives no useful result for NaN. Infinity also becomes the
    // fallback rather than the maximum, while -3 is clamped to 0.
    if (!std::isfinite(seconds)) return fallback;
    return std::clamp(seconds, 0.0, kMaxLinkSeconds);
}

// The switches and times, in the order the options list them: each key is
// either a switch ("%d") or a time ("%lf").
struct Key {
    const char* name;
    bool LinkSettings::*flag;
    double LinkSettings::*seconds;
};

// The loops below pick the kind of key by which pointer is not null, so a new switch or time needs
// only a row here.
constexpr Key kKeys[] = {
    {kLinkKey, &LinkSettings::link, nullptr},
    {"linkUpdateTime", nullptr, &LinkSettings::linkUpdateTime},
    {"linkFlyUpdateTime", nullptr, &LinkSettings::linkFlyUpdateTime},
    {"linkFlyMaster", &LinkSettings::linkFlyMaster, nullptr},
    {"linkFlySetMode", &LinkSettings::linkFlySetMode, nullptr},
    {"linkFlySetValue", &LinkSettings::linkFlySetValue, nullptr},
    {"linkFlyAltMode", &LinkSettings::linkFlyAltMode, nullptr},
    {"linkFlyAltValue", &LinkSettings::linkFlyAltValue, nullptr},
    {"enableNetwork", &LinkSettings::enableNetwork, nullptr},
    {"showAiAircraft", &LinkSettings::showAiAircraft, nullptr},
};

constexpr const char* kCallsignKey = "callsign";
constexpr const char* kAddressKey = "networkAddress";
constexpr const char* kPortKey = "networkPort";

} // namespace

// Repairs instead of rejecting: an empty address or port 0 turns into the default, but an empty
// callsign stays, as it means none.
LinkSettings Sanitized(LinkSettings settings) {
    const LinkSettings defaults;
    for (const Key& key : kKeys)
        if (key.seconds)
            settings.*key.seconds = ClampSeconds(settings.*key.seconds, defaults.*key.seconds);
    settings.callsign = settings.callsign.substr(0, kCallsignMax);
    if (settings.networkAddress.empty()) settings.networkAddress = defaults.networkAddress;
    if (settings.networkPort == 0) settings.networkPort = defaults.networkPort;
    return settings;
}

LinkSettings ReadLinkSettings(const ProfileFile& profile) {
    LinkSettings settings;
    for (const Key& key : kKeys) {
        if (key.flag) settings.*key.flag = ReadSwitch(profile, key.name, settings.*key.flag);
        if (key.seconds)
            settings.*key.seconds = ReadSeconds(profile, key.name, settings.*key.seconds);
    }
    settings.callsign = profile.GetString(kSection, kCallsignKey, "");
    settings.networkAddress = profile.GetString(kSection, kAddressKey, kNetworkAddress);
    const int port = profile.GetInt(kSection, kPortKey, kNetworkPort);
    // The range is checked while the port is still an int: 65537 narrowed to 16 bits would be 1,
    // which Sanitized would accept.
    settings.networkPort = port >= 1 && port <= 65535 ? static_cast<uint16_t>(port) : kNetworkPort;
    return Sanitized(settings);
}

bool WriteLinkSettings(const LinkSettings& settings, ProfileFile& profile) {
    profile.BeginUpdate();
    for (const Key& key : kKeys) {
        if (key.flag) profile.WriteInt(kSection, key.name, settings.*key.flag ? 1 : 0);
        // The C locale keeps the decimal point under any regional setting, so 2.5 is stored as
        // 2.500000.
        if (key.seconds)
            profile.WriteString(kSection, key.name, FormatCLocale("%lf", settings.*key.seconds));
    }
    profile.WriteString(kSection, kCallsignKey, settings.callsign.substr(0, kCallsignMax));
    profile.WriteString(kSection, kAddressKey, settings.networkAddress);
    profile.WriteInt(kSection, kPortKey, settings.networkPort);
    // Results of the single writes are not looked at; this one answers for the whole group.
    return profile.EndUpdate();
}

// Touches the Link key alone, so toggling the link leaves the other stored options as they are.
bool WriteLinkState(bool on, ProfileFile& profile) {
    return profile.WriteInt(kSection, kLinkKey, on ? 1 : 0);
}

} // namespace kiv
