#pragma once
// Aircraft profiles in kiv.ini: one section per aircraft, named after it,
// and a register of the known names in [Plan]. Values are written as whole
// numbers ("%d"); fuel flows are read back as reals.

#include "plan/AircraftProfile.h"
#include "platform/ProfileFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// The values a profile takes for keys its section lacks. The plan window
// and the Aircraft Data dialog differ in the climb and descent rates.
enum class ProfileDefaults {
    PlanWindow,     // climb 900, descent 1000 feet per minute
    AircraftDialog, // climb and descent 1500 feet per minute
};

// The nine values of the aircraft's section; `name` becomes the profile's name.
AircraftProfile ReadProfile(const ProfileFile& settings, std::string_view name,
                            ProfileDefaults defaults);

// The plan window's profile: the aircraft named by "lastCraft" in [Plan]
// ("Cessna 182" when absent), with the plan window's defaults.
AircraftProfile LoadProfileFromSettings(const ProfileFile& settings);

// Writes the nine values into the aircraft's section, registering the
// aircraft in [Plan] first when its section has no cruise altitude yet.
// False when kiv.ini could not be written.
bool SaveProfile(ProfileFile& settings, std::string_view name, int climbSpeed, int climbFuel,
                 int climbRate, int cruiseSpeed, int cruiseFuel, int cruiseAltitude,
                 int descentSpeed, int descentFuel, int descentRate);
// The same for a whole profile, the fuel flows cut to whole units.
bool SaveProfile(ProfileFile& settings, const AircraftProfile& profile);

// Marks kiv.ini initialised, makes "Cessna 182" the current aircraft, starts
// the register afresh and saves the 27 built-in aircraft.
bool SeedAircraftTable(ProfileFile& settings);
// The first-start step: SeedAircraftTable unless "initialized" in [Plan] is
// set. True when the table was written now; false when it was there
// already or kiv.ini could not be written.
bool SeedAircraftTableOnFirstStart(ProfileFile& settings);

// The registered names "craft1" ... "craft<craftnumber>" in register order,
// each cut to 49 characters; missing entries are skipped.
std::vector<std::string> RegisteredAircraft(const ProfileFile& settings);

} // namespace kiv
