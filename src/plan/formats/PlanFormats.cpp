#include "plan/formats/PlanFormats.h"

#include "plan/formats/AcsGpsPlan.h"
#include "plan/formats/KivOnePlan.h"
#include "plan/formats/PlanFile.h"
#include "plan/formats/SquawkBoxPlan.h"
#include "plan/formats/SuperFlightPlannerPlan.h"
#include "plan/formats/TextPlan.h"

#include <array>

namespace kiv {

namespace {

const std::array kFormats = {
    PlanFormat{"kiv", "Kiv plan file (.pln)", SavePlanFile, OpenPlanFile},
    PlanFormat{"kiv1", "old Kiv 1.x plan", nullptr, ImportKivOnePlan},
    PlanFormat{"txt", "text table", ExportTextPlan, nullptr},
    PlanFormat{"sbp", "SquawkBox plan", ExportSquawkBox, nullptr},
    PlanFormat{"prg", "ACS-GPS program", ExportAcsGps, nullptr},
    PlanFormat{"sfp", "Super Flight Planner plan", ExportSuperFlightPlanner,
               ImportSuperFlightPlanner},
};

} // namespace

std::span<const PlanFormat> PlanFormats() {
    return kFormats;
}

const PlanFormat* FindPlanFormat(std::string_view name) {
    for (const PlanFormat& format : kFormats)
        if (name == format.name) return &format;
    return nullptr;
}

std::string PlanFormatNames(bool writable) {
    std::string names;
    for (const PlanFormat& format : kFormats) {
        const bool offered = writable ? format.exporter != nullptr : format.importer != nullptr;
        if (!offered) continue;
        if (!names.empty()) names += '|';
        names += format.name;
    }
    return names;
}

} // namespace kiv
