/*
 * Carries the view options between memory, the [View] section of the ini file and key/value text.
 * Tables pair each key with a pointer to its member, so loading, saving and setting are loops with
 * no code per option. Load, Save and SaveOne work on the kept switches and the track density; Set
 * also reaches the switches that are not kept and the transition level.
 */
#include "map/ViewOptions.h"

#include "platform/TextCase.h"

#include <charconv>
#include <optional>
#include <span>

namespace kiv {

namespace {

constexpr const char* kSection = "View";

struct Switch {
    const char* key;
    bool ViewOptions::*member;
};

// The switches kept in kiv.ini; the key is the member's name.
constexpr Switch kKeptSwitches[] = {
    {"flatWorld", &ViewOptions::flatWorld},
    {"grid", &ViewOptions::grid},
    {"vor", &ViewOptions::vor},
    {"ils", &ViewOptions::ils},
    {"ndb", &ViewOptions::ndb},
    {"airports", &ViewOptions::airports},
    {"markers", &ViewOptions::markers},
    {"atis", &ViewOptions::atis},
    {"waypoints", &ViewOptions::waypoints},
    {"routes", &ViewOptions::routes},
    {"id", &ViewOptions::id},
    {"freq", &ViewOptions::freq},
    {"showAirportZones", &ViewOptions::showAirportZones},
    {"showMaps", &ViewOptions::showMaps},
    {"showFancyMaps", &ViewOptions::showFancyMaps},
    {"largeSymbols", &ViewOptions::largeSymbols},
    {"forceBlackPrinting", &ViewOptions::forceBlackPrinting},
    {"wheelAwayZoomsIn", &ViewOptions::wheelAwayZoomsIn},
};

constexpr Switch kUnkeptSwitches[] = {
    {"planDataOnly", &ViewOptions::planDataOnly},
    {"planInformation", &ViewOptions::planInformation},
};

struct Number {
    const char* key;
    int ViewOptions::*member;
    // Both bounds are inclusive, and Set is where they are applied.
    int lowest, highest; // what the option's dialog accepts
};

constexpr Number kDensity{"flightTrackDensity", &ViewOptions::flightTrackDensity, 1, 600};
constexpr Number kTransition{"transitionLevel", &ViewOptions::transitionLevel, 1, 100};

// The whole text must be the number: "12" gives 12, while "", "12a", " 1", "+1" and a value too
// large for an int give nothing.
std::optional<int> WholeInteger(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

const Switch* FindSwitch(std::string_view key) {
    using Table = std::span<const Switch>;
    // The two tables are arrays of different lengths; as spans they share one type and can be
    // looped over together.
    for (const Table table : {Table(kKeptSwitches), Table(kUnkeptSwitches)})
        for (const Switch& s : table)
            if (EqualsIgnoringCase(s.key, key)) return &s;
    return nullptr;
}

} // namespace

void ViewOptions::Load(const ProfileFile& ini) {
    for (const Switch& s : kKeptSwitches)
        this->*s.member = ini.GetInt(kSection, s.key, this->*s.member ? 1 : 0) != 0;
    flightTrackDensity = ini.GetInt(kSection, kDensity.key, flightTrackDensity);
}

bool ViewOptions::Save(ProfileFile& ini) const {
    ini.BeginUpdate();
    // The single write results are dropped here; the caller learns the outcome from EndUpdate
    // alone.
    for (const Switch& s : kKeptSwitches) ini.WriteInt(kSection, s.key, this->*s.member ? 1 : 0);
    ini.WriteInt(kSection, kDensity.key, flightTrackDensity);
    return ini.EndUpdate();
}

bool ViewOptions::SaveOne(ProfileFile& ini, std::string_view key) const {
    for (const Switch& s : kKeptSwitches)
        if (EqualsIgnoringCase(s.key, key))
            return ini.WriteInt(kSection, s.key, this->*s.member ? 1 : 0);
    if (EqualsIgnoringCase(kDensity.key, key))
        return ini.WriteInt(kSection, kDensity.key, flightTrackDensity);
    return false;
}

bool ViewOptions::Set(std::string_view key, std::string_view value) {
    // Parsed before the key is looked up and before anything is assigned, so a malformed value
    // changes nothing.
    const std::optional<int> number = WholeInteger(value);
    if (!number) return false;
    if (const Switch* s = FindSwitch(key)) {
        this->*s->member = *number != 0;
        return true;
    }
    for (const Number* n : {&kDensity, &kTransition})
        if (EqualsIgnoringCase(n->key, key)) {
            // For the density "1" and "600" pass, "0" and "601" are refused with the member
            // untouched.
            if (*number < n->lowest || *number > n->highest) return false;
            this->*n->member = *number;
            return true;
        }
    return false;
}

} // namespace kiv
