/*
 * Moves aircraft profiles between memory and the settings file, where an aircraft's section holds
 * its nine values and the plan section holds a counter and the numbered names. SaveProfile ties
 * the two together: a section without a cruise altitude means the name is not listed yet, so the
 * name is appended before the values are written. Seeding resets the counter and passes the
 * built-in table through that same function, and the listing walks the numbers from 1 up to the
 * counter. Both writers enclose their work in BeginUpdate and EndUpdate, so seeding holds an outer
 * pair around the pair of each save.
 */
#include "plan/AircraftSettings.h"

#include "plan/BuiltInAircraft.h"
#include "plan/PlanSettingsKeys.h"
#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <utility>

namespace kiv {

namespace {

// The cruise altitude read for an aircraft not yet saved.
constexpr int kNotSavedYet = -42;
// What a missing register entry reads as; no aircraft is called so.
constexpr const char* kMissingCraft = "%$#@!42";
// More register entries than anyone keeps; a damaged craftnumber must not
// make the listing run for hours.
constexpr int kMaxRegisteredAircraft = 10000;

// The struct's own initialisers are the plan window's defaults, so only the dialog's two rates
// need replacing; the other values are the same for both callers.
AircraftProfile DefaultsFor(ProfileDefaults defaults) {
    AircraftProfile profile;
    if (defaults == ProfileDefaults::AircraftDialog) {
        profile.climbRate = 1500;
        profile.descentRate = 1500;
    }
    return profile;
}

// A fuel flow: the leading real of the text, or the default when there is none.
double ReadReal(const ProfileFile& settings, std::string_view section, const char* key,
                double fallback) {
    return ScanFiniteNumber(settings.GetString(section, key, "")).value_or(fallback);
}

// The counter is also the number of the newest name: after 27 saves of new aircraft the last one
// is under number 27, and the next takes 28.
std::string CraftKey(int number) {
    return kCraftKeyPrefix + std::to_string(number);
}

// Whole units of a fuel flow; values no int can hold become 0.
int TruncatedFuel(double fuel) {
    // The range test must precede the cast, because converting a double outside the range of int
    // is undefined behaviour. NaN fails the comparisons and so becomes 0 too. The cast drops the
    // fraction towards zero, so 14.1 gives 14.
    return fuel > -2147483648.0 && fuel < 2147483648.0 ? static_cast<int>(fuel) : 0;
}

} // namespace

AircraftProfile ReadProfile(const ProfileFile& settings, std::string_view name,
                            ProfileDefaults defaults) {
    const AircraftProfile fallback = DefaultsFor(defaults);
    AircraftProfile profile;
    // Only the copy kept in the profile is cut to 49 characters; the lookups below use the name
    // exactly as passed for the section.
    profile.name = CutAircraftName(name);
    profile.cruiseAltitude = settings.GetInt(name, kCruiseAltitudeKey, fallback.cruiseAltitude);
    profile.climbFuel = ReadReal(settings, name, kClimbFuelKey, fallback.climbFuel);
    profile.cruiseFuel = ReadReal(settings, name, kCruiseFuelKey, fallback.cruiseFuel);
    profile.descentFuel = ReadReal(settings, name, kDescentFuelKey, fallback.descentFuel);
    profile.climbSpeed = settings.GetInt(name, kClimbSpeedKey, fallback.climbSpeed);
    profile.cruiseSpeed = settings.GetInt(name, kCruiseSpeedKey, fallback.cruiseSpeed);
    profile.descentSpeed = settings.GetInt(name, kDescentSpeedKey, fallback.descentSpeed);
    profile.climbRate = settings.GetInt(name, kClimbRateKey, fallback.climbRate);
    profile.descentRate = settings.GetInt(name, kDescentRateKey, fallback.descentRate);
    return profile;
}

AircraftProfile LoadProfileFromSettings(const ProfileFile& settings) {
    // The name is cut before the lookup, so the section read and the name in the profile agree.
    const std::string name =
        CutAircraftName(settings.GetString(kPlanSection, kLastCraftKey, kDefaultCraft));
    return ReadProfile(settings, name, ProfileDefaults::PlanWindow);
}

bool SaveProfile(ProfileFile& settings, std::string_view name, int climbSpeed, int climbFuel,
                 int climbRate, int cruiseSpeed, int cruiseFuel, int cruiseAltitude,
                 int descentSpeed, int descentFuel, int descentRate) {
    settings.BeginUpdate();
    bool written = true;
    // This probe has to run before the loop below, which writes the cruise altitude and thereby
    // marks the aircraft as listed. A later save of the same name then updates the values without
    // adding a second entry.
    if (settings.GetInt(name, kCruiseAltitudeKey, kNotSavedYet) == kNotSavedYet) {
        const int count = settings.GetInt(kPlanSection, kCraftNumberKey, 0);
        // At INT_MAX the counter stays where it is, since adding 1 would overflow a signed int.
        const int number = count < INT_MAX ? count + 1 : count;
        // The counter goes first, and the name is skipped when that write fails. If only the name
        // fails, the counter covers a number without an entry, which RegisteredAircraft passes
        // over.
        written = settings.WriteInt(kPlanSection, kCraftNumberKey, number) &&
                  settings.WriteString(kPlanSection, CraftKey(number), name);
    }
    // The write stands to the left of && so that it is still attempted after an earlier failure;
    // one failed write keeps the result false to the end.
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, int>>{{kClimbSpeedKey, climbSpeed},
                                                            {kClimbFuelKey, climbFuel},
                                                            {kClimbRateKey, climbRate},
                                                            {kCruiseSpeedKey, cruiseSpeed},
                                                            {kCruiseFuelKey, cruiseFuel},
                                                            {kCruiseAltitudeKey, cruiseAltitude},
                                                            {kDescentSpeedKey, descentSpeed},
                                                            {kDescentFuelKey, descentFuel},
                                                            {kDescentRateKey, descentRate}})
        written = settings.WriteInt(name, key, value) && written;
    // EndUpdate is called before the flag is tested, so the update is closed even when a write has
    // failed.
    return settings.EndUpdate() && written;
}

bool SaveProfile(ProfileFile& settings, const AircraftProfile& profile) {
    return SaveProfile(settings, profile.name, profile.climbSpeed, TruncatedFuel(profile.climbFuel),
                       profile.climbRate, profile.cruiseSpeed, TruncatedFuel(profile.cruiseFuel),
                       profile.cruiseAltitude, profile.descentSpeed,
                       TruncatedFuel(profile.descentFuel), profile.descentRate);
}

bool SeedAircraftTable(ProfileFile& settings) {
    // One rewrite of kiv.ini instead of three hundred.
    settings.BeginUpdate();
    // SaveProfile reads the counter for each aircraft it lists, so the reset must come before the
    // loop: from 0, the first new aircraft gets number 1. Here && does stop at the first failure,
    // but the loop below runs regardless.
    bool written = settings.WriteString(kPlanSection, kInitializedKey, "1") &&
                   settings.WriteString(kPlanSection, kLastCraftKey, kDefaultCraft) &&
                   settings.WriteString(kPlanSection, kCraftNumberKey, "0");
    for (const BuiltInAircraft& a : BuiltInAircraftTable())
        written = SaveProfile(settings, a.name, a.climbSpeed, a.climbFuel, a.climbRate,
                              a.cruiseSpeed, a.cruiseFuel, a.cruiseAltitude, a.descentSpeed,
                              a.descentFuel, a.descentRate) &&
                  written;
    return settings.EndUpdate() && written;
}

bool SeedAircraftTableOnFirstStart(ProfileFile& settings) {
    // A missing key reads as 0 and starts the seeding; a number other than 0 counts as already
    // seeded.
    if (settings.GetInt(kPlanSection, kInitializedKey, 0) != 0) return false;
    return SeedAircraftTable(settings);
}

std::vector<std::string> RegisteredAircraft(const ProfileFile& settings) {
    std::vector<std::string> names;
    // Only the upper end is limited. A count of zero or less runs the loop no times and gives an
    // empty list.
    const int count =
        std::min(settings.GetInt(kPlanSection, kCraftNumberKey, 0), kMaxRegisteredAircraft);
    for (int i = 1; i <= count; ++i) {
        const std::string name = settings.GetString(kPlanSection, CraftKey(i), kMissingCraft);
        // Gaps close up in the result: with a count of 3 and no second entry, the list holds the
        // first and third names, so an index in it is not a register number.
        if (name != kMissingCraft) names.push_back(CutAircraftName(name));
    }
    return names;
}

} // namespace kiv
