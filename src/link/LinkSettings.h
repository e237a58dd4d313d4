#pragma once
// The link, Fly-To and network settings of kiv.ini [View], as the FS Link
// Options dialog shows them and the link's threads use them. Integers and
// switches are written with "%d", times with "%lf".

#include "platform/ProfileFile.h"

#include <cstdint>
#include <string>

namespace kiv {

// UDP port of position sharing, bound locally and sent to.
inline constexpr uint16_t kNetworkPort = 47747;
// Where the own aircraft is sent: the limited broadcast of the local network.
inline constexpr const char* kNetworkAddress = "255.255.255.255";
// The dialog's range for both times, in seconds.
inline constexpr double kMaxLinkSeconds = 3600;

struct LinkSettings {
    bool link = true;                             // "Link": the link is running
    double linkUpdateTime = 5;                    // seconds per link cycle and per display tick
    double linkFlyUpdateTime = 5;                 // seconds per Fly-To cycle
    bool linkFlyMaster = true;                    // Fly-To enables autopilot master
    bool linkFlySetMode = true;                   // ... heading hold
    bool linkFlySetValue = true;                  // ... heading value
    bool linkFlyAltMode = true;                   // ... altitude hold
    bool linkFlyAltValue = true;                  // ... altitude value
    bool enableNetwork = false;                   // share positions with other copies
    bool showAiAircraft = true;                   // poll the simulator's AI traffic
    std::string callsign;                         // at most 29 characters
    std::string networkAddress = kNetworkAddress; // "networkAddress": dotted IPv4
    uint16_t networkPort = kNetworkPort;          // "networkPort"
};

// Every key, each falling back to its default when absent or unreadable.
// Times are brought into 0..3600 s, the callsign is cut to 29 characters, a
// port outside 1..65535 and an empty address give their defaults.
LinkSettings ReadLinkSettings(const ProfileFile& profile);

// Every key, in one rewrite of the file. False when it could not be written.
bool WriteLinkSettings(const LinkSettings& settings, ProfileFile& profile);
// The Link toggle's own key.
bool WriteLinkState(bool on, ProfileFile& profile);

// The values any caller may hand over brought into their ranges, as reading does.
LinkSettings Sanitized(LinkSettings settings);

} // namespace kiv
