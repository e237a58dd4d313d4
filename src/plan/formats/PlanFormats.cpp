#include "plan/formats/PlanFormats.h"

#include "database/DetailsText.h"
#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/AcsGpsPlan.h"
#include "plan/formats/FlightGearPlan.h"
#include "plan/formats/FsFolders.h"
#include "plan/formats/FsPlanExport.h"
#include "plan/formats/FsPlanImport.h"
#include "plan/formats/KivOnePlan.h"
#include "plan/formats/PlanFile.h"
#include "plan/formats/RadarContactExport.h"
#include "plan/formats/SquawkBoxPlan.h"
#include "plan/formats/SuperFlightPlannerPlan.h"
#include "plan/formats/TextPlan.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"

#include <array>
#include <ctime>

namespace kiv {

namespace {

// The simulator's plan carries the alternate airport and the cruise altitude
// with it; the table keeps them.
bool ExportFs(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    return ExportFsPlan(doc, table, table.alternate, path, doc.notifier());
}

bool ImportFs(CKivDoc& doc, FlightPlan& plan, PlanTable& table, const std::string& path) {
    FsPlanDetails details;
    if (!ImportFsPlan(doc, plan, path, details, doc.notifier())) return false;
    table.alternate = details.alternate;
    if (details.cruiseAltitude) table.profile.cruiseAltitude = *details.cruiseAltitude;
    return true;
}

// Radar Contact's plan, stamped now, with its briefing in the simulator's folder.
bool ExportRc(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    RadarContactBriefing briefing;
    briefing.folder = RadarContactBriefingFolder(
        FsFolderLookups(ProfileFile(JoinPath(doc.programDirectory(), kSettingsFileName))));
    briefing.planText = [&doc, &table] { return TextPlanContents(doc, table); };
    briefing.detailsText = [&doc](int recordIndex) {
        std::string text;
        BuildDetailsText(doc, recordIndex, text);
        return text;
    };
    return ExportRadarContact(doc, table, path, local, briefing, doc.notifier());
}

const std::array kFormats = {
    PlanFormat{"kiv", "Kiv plan file (.pln)", SavePlanFile, OpenPlanFile},
    PlanFormat{"kiv1", "old Kiv 1.x plan", nullptr, ImportKivOnePlan},
    PlanFormat{"txt", "text table", ExportTextPlan, nullptr},
    PlanFormat{"sbp", "SquawkBox plan", ExportSquawkBox, nullptr},
    PlanFormat{"prg", "ACS-GPS program", ExportAcsGps, nullptr},
    PlanFormat{"sfp", "Super Flight Planner plan", ExportSuperFlightPlanner,
               ImportSuperFlightPlanner},
    PlanFormat{"fs", "Flight Simulator 2000/2002/2004 plan (.pln)", ExportFs, ImportFs},
    PlanFormat{"rc", "Radar Contact plan (.apl)", ExportRc, nullptr},
    PlanFormat{"fgfp", "FlightGear route manager plan (.fgfp)", ExportFlightGearPlan,
               ImportFlightGearPlan},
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
