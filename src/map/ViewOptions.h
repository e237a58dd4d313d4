#pragma once
// What the map shows and how: the display options of the map view. Those with
// a key are kept in kiv.ini [View] (integers, 0 off); the others last as long
// as the view and start at their initial values.

#include "platform/ProfileFile.h"

#include <string>
#include <string_view>

namespace kiv {

// The map font as the font dialog gives it: a negative height is the
// character height in pixels, a positive one the cell height.
struct MapFont {
    std::string family = "Arial";
    int height = -11;
    int weight = 400; // normal
    bool italic = false;
};

struct ViewOptions {
    // --- kept in kiv.ini [View], under the member's name ----------------------
    bool flatWorld = true;
    bool grid = true;
    bool vor = true;
    bool ils = false;
    bool ndb = true;
    bool airports = true; // also runways, airport zones and airport names
    bool markers = false;
    bool atis = true;
    bool waypoints = true;
    bool routes = false;
    bool id = false;   // write identifiers
    bool freq = false; // write frequencies
    bool showAirportZones = true;
    bool showMaps = true;      // outline maps
    bool showFancyMaps = true; // fancy maps
    bool largeSymbols = true;
    int flightTrackDensity = 10; // seconds between drawn points of the flight track
    bool forceBlackPrinting = true;
    // The wheel turned away from the user zooms in, as on every current map;
    // off, it zooms out (turned toward the user zooms in).
    bool wheelAwayZoomsIn = true;

    // --- not kept -------------------------------------------------------------
    int transitionLevel = 6; // full symbols above this zoom level
    bool planDataOnly = false;
    bool planInformation = true; // distance and heading labels on the plan's legs
    std::string pageTitle;
    MapFont mapFont;

    // Every kept option from [View]; a missing key keeps the default, and an
    // integer is read as the value's leading integer.
    void Load(const ProfileFile& ini);
    // Every kept option into [View] ("%d"), in one rewrite of the file: what
    // "Save Options" writes of them. False when kiv.ini could not be written.
    bool Save(ProfileFile& ini) const;
    // One kept option by its key (any case): the options written at once.
    // False for a key that is not kept or when kiv.ini could not be written.
    bool SaveOne(ProfileFile& ini, std::string_view key) const;

    // One option by its kiv.ini key (any case), or "transitionLevel",
    // "planDataOnly", "planInformation" for the options that are not kept.
    // The value is a whole integer: 0 or 1 for a switch (any other number
    // counts as on, as in kiv.ini), 1 to 600 for flightTrackDensity, 1 to 100
    // for transitionLevel. False, with nothing changed, for an unknown key or
    // a value out of range.
    bool Set(std::string_view key, std::string_view value);
};

// The longest page title the Set Title dialog takes.
inline constexpr size_t kMaxPageTitleLength = 100;

} // namespace kiv
