/*
 * Builds the Load Aircraft list and turns the choice made there, or the Craft box's name, into a
 * profile, leaving the reading of register and sections to RegisteredAircraft and ReadProfile.
 */
#include "plan/AircraftDataRules.h"

#include "plan/AircraftSettings.h"
#include "plan/PlanSettingsKeys.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace kiv {

namespace {

// A sorted list box orders without regard to letter case.
bool ListOrder(const std::string& a, const std::string& b) {
    const std::string foldedA = AsciiLower(a), foldedB = AsciiLower(b);
    // Names differing only in case fall back to byte order, so their place is fixed.
    return foldedA != foldedB ? foldedA < foldedB : a < b;
}

} // namespace

AircraftProfileList ListAircraftToLoad(const ProfileFile& settings, std::string_view craftName) {
    AircraftProfileList list;
    list.names = RegisteredAircraft(settings);
    std::sort(list.names.begin(), list.names.end(), ListOrder);
    // Compared exactly, case included; an unregistered name leaves preselected at -1.
    const auto match = std::find(list.names.begin(), list.names.end(), craftName);
    if (match != list.names.end()) list.preselected = static_cast<int>(match - list.names.begin());
    return list;
}

AircraftProfile LoadChosenAircraft(ProfileFile& settings, std::optional<std::string_view> picked,
                                   std::string_view craftName) {
    const std::string name(picked ? *picked : craftName);
    // Stored uncut, and ReadProfile looks the section up by the same uncut name.
    settings.WriteString(kPlanSection, kLastCraftKey, name);
    return ReadProfile(settings, name, ProfileDefaults::AircraftDialog);
}

AircraftProfile AcceptAircraftData(AircraftProfile fields) {
    fields.name = CutAircraftName(fields.name);
    return fields;
}

} // namespace kiv
