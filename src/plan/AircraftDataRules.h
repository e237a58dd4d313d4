#pragma once
// What the Aircraft Data dialog does besides showing fields: its "Load..."
// step with the Load Aircraft list, and what OK hands to the plan window.
// Its "Save" is SaveProfile with the fields as they stand.

#include "plan/AircraftProfile.h"
#include "platform/ProfileFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// The aircraft profiles of kiv.ini as the Load Aircraft dialog lists them.
struct AircraftProfileList {
    std::vector<std::string> names; // the register, sorted as the list shows it
    int preselected = -1;           // the entry equal to the Craft box's name, -1 none
};

// The Load Aircraft dialog's list for the name now in the Craft box.
AircraftProfileList ListAircraftToLoad(const ProfileFile& settings, std::string_view craftName);

// After the Load Aircraft dialog's OK: the picked name, or the Craft box's
// name when nothing was picked, becomes "lastCraft", and its section is read
// with the dialog's defaults.
AircraftProfile LoadChosenAircraft(ProfileFile& settings, std::optional<std::string_view> picked,
                                   std::string_view craftName);

// OK: the plan window takes the fields, the name cut to its field.
AircraftProfile AcceptAircraftData(AircraftProfile fields);

} // namespace kiv
