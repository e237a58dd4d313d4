#pragma once
// Every key of kiv.ini [View] that "Save Options" writes (the saved view
// options, the auto-route options and the link settings), with the text a
// fresh kiv.ini gets for it.

namespace kiv::test {

struct SavedViewKey {
    const char* key;
    const char* text;
};

inline constexpr SavedViewKey kSavedViewKeys[] = {
    {"flatWorld", "1"},
    {"grid", "1"},
    {"vor", "1"},
    {"ils", "0"},
    {"ndb", "1"},
    {"airports", "1"},
    {"markers", "0"},
    {"atis", "1"},
    {"waypoints", "1"},
    {"routes", "0"},
    {"id", "0"},
    {"freq", "0"},
    {"showAirportZones", "1"},
    {"showMaps", "1"},
    {"showFancyMaps", "1"},
    {"largeSymbols", "1"},
    {"flightTrackDensity", "10"},
    {"forceBlackPrinting", "1"},
    {"wheelAwayZoomsIn", "1"},
    {"idealDist", "149.000000"},
    {"planVOR", "1"},
    {"planNDB", "0"},
    {"planAirport", "0"},
    {"planWaypoints", "0"},
    {"planContinue", "1"},
    {"Link", "1"},
    {"linkUpdateTime", "5.000000"},
    {"linkFlyUpdateTime", "5.000000"},
    {"linkFlySetMode", "1"},
    {"linkFlyAltMode", "1"},
    {"linkFlySetValue", "1"},
    {"linkFlyAltValue", "1"},
    {"linkFlyMaster", "1"},
    {"enableNetwork", "0"},
    {"callsign", ""},
    {"showAiAircraft", "1"},
};

} // namespace kiv::test
