/*
 * Holds the table of plan formats and the small functions that fit each format's code to the
 * table's shared signatures. A caller finds a format by its short name or walks the table, then
 * calls through its pointers: the proposal before a save dialog, the exporter or the importer for
 * the work itself. A null exporter or importer marks a direction the format lacks, so it has to be
 * tested before the call. The adapters keep no state of their own; what must outlast a call goes
 * into the plan table.
 */
#include "plan/formats/PlanFormats.h"

#include "database/DetailsText.h"
#include "database/KivDoc.h"
#include "plan/EndAirport.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/AcsGpsPlan.h"
#include "plan/formats/FlightGearPlan.h"
#include "plan/formats/FsFolders.h"
#include "plan/formats/FsPlanEnds.h"
#include "plan/formats/FsPlanExport.h"
#include "plan/formats/FsPlanImport.h"
#include "plan/formats/KivOnePlan.h"
#include "plan/formats/PlanFile.h"
#include "plan/formats/PlanFormatSettings.h"
#include "plan/formats/PlanOutput.h"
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
    // The shared exporter signature has no place for an alternate airport, so it is taken from the
    // table here.
    return ExportFsPlan(doc, table, table.alternate, path, doc.notifier());
}

bool ImportFs(CKivDoc& doc, FlightPlan& plan, PlanTable& table, const std::string& path) {
    FsPlanDetails details;
    // The table is touched only after this succeeds, so a refused file leaves its alternate and
    // cruise altitude alone.
    if (!ImportFsPlan(doc, plan, path, details, doc.notifier())) return false;
    // Copied even when the file names no alternate, so that one from an earlier plan does not stay
    // behind. The cruise altitude differs: without one in the file the table keeps its own.
    table.alternate = details.alternate;
    if (details.cruiseAltitude) table.profile.cruiseAltitude = *details.cruiseAltitude;
    return true;
}

// Radar Contact's plan, stamped now, with its briefing in the simulator's folder.
bool ExportRc(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct rather than the shared buffer of std::localtime, so a call on
    // another thread cannot change the time stamp.
    localtime_r(&now, &local);
    RadarContactBriefing briefing;
    // The settings are read anew for each export.
    briefing.folder = RadarContactBriefingFolder(
        FsFolderLookups(ProfileFile(JoinPath(doc.programDirectory(), kSettingsFileName))));
    // Both texts are given as functions, so they are built only if the export asks for them. They
    // hold doc and table by reference and must not be called after this function has returned.
    briefing.planText = [&doc, &table] { return TextPlanContents(doc, table); };
    briefing.detailsText = [&doc](int recordIndex) {
        std::string text;
        BuildDetailsText(doc, recordIndex, text);
        return text;
    };
    return ExportRadarContact(doc, table, path, local, briefing, doc.notifier());
}

// A function pointer's type has to match exactly, so this wraps the plain string in the optional
// the table expects. It never gives nullopt: any plan can be saved in this format, if need be with
// no name proposed.
std::optional<std::string> ProposeKiv(CKivDoc& doc, const PlanTable& table) {
    return ProposedPlanFileName(doc, table);
}

std::optional<std::string> ProposeNothingForTwoRows(CKivDoc& doc, const PlanTable& table) {
    // The two results mean different things to the caller: nullopt stops the export, while the
    // empty string below lets it go on without a proposed name.
    if (!CheckTwoRows(doc.notifier(), table)) return std::nullopt;
    return std::string();
}

// "KSEA-KPDX" from the end airports (a runway stands for its airport); no
// name when an end has no ICAO code.
std::optional<std::string> ProposeFlightGear(CKivDoc& doc, const PlanTable& table) {
    // Also makes sure there are rows before front() and back() are used.
    if (!CheckTwoRows(doc.notifier(), table)) return std::nullopt;
    const std::optional<EndAirport> from = FindEndAirport(doc, table.legs.front());
    const std::optional<EndAirport> to = FindEndAirport(doc, table.legs.back());
    // A missing code costs only the proposed name; the export may still go ahead.
    if (!from || !to || from->icao.empty() || to->icao.empty()) return std::string();
    return from->icao + "-" + to->icao;
}

std::optional<std::string> ProposeSquawkBox(CKivDoc& doc, const PlanTable& table) {
    if (!CheckSquawkBoxPlan(doc, table)) return std::nullopt;
    return std::string();
}

std::optional<std::string> ProposeAcsGps(CKivDoc& doc, const PlanTable& table) {
    return ProposedAcsGpsName(doc, table);
}

std::optional<std::string> ProposeFs(CKivDoc& doc, const PlanTable& table) {
    // The ends are collected before the dialog opens, so a plan that cannot be exported is refused
    // before the user has chosen a file.
    const auto ends = CollectFsPlanEnds(doc, table, WithoutTrailingBlanks, doc.notifier());
    if (!ends) return std::nullopt;
    return ProposedFsPlanName(*ends, table.planFileName);
}

std::optional<std::string> ProposeRc(CKivDoc& doc, const PlanTable& table) {
    // Same collection of the ends as for the simulator's plan, but with StripQuotes as the
    // function applied to texts.
    const auto ends = CollectFsPlanEnds(doc, table, StripQuotes, doc.notifier());
    if (!ends) return std::nullopt;
    return ends->departureIcao + "-" + ends->destinationIcao;
}

// Label and pattern alternate, parted by a bar, and a double bar ends the list. A new filter has
// to keep that form.
constexpr const char* kKivFilter = "Plan Files (*.pln)|*.pln|All Files (*.*)|*.*||";
constexpr const char* kSfpFilter = "SFP Plan Files (*.pln)|*.pln|All Files (*.*)|*.*||";
constexpr const char* kFsFilter = "FS2000 Plan Files (*.pln)|*.pln|All Files (*.*)|*.*||";

// In the order of the plan window's menus.
const std::array kFormats = {
    PlanFormat{"kiv", "Kiv plan file (.pln)", SavePlanFile, OpenPlanFile, nullptr, nullptr,
               kKivFilter, ".pln", PlanFolder::Remembered, kLastPlanDirectoryKey, ProposeKiv},
    PlanFormat{"kiv1", "old Kiv 1.x plan", nullptr, ImportKivOnePlan,
               "Import from old Kiv 1.x format...", nullptr, kKivFilter, ".pln"},
    PlanFormat{"txt", "text table", ExportTextPlan, nullptr, nullptr, "&Export to Text...",
               "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", ".txt", PlanFolder::Current,
               nullptr, ProposeNothingForTwoRows},
    PlanFormat{"sbp", "SquawkBox plan", ExportSquawkBox, nullptr, nullptr,
               "E&xport to SquawkBox...", "SBPlan Files (*.sbp)|*.sbp|All Files (*.*)|*.*||",
               ".sbp", PlanFolder::Current, nullptr, ProposeSquawkBox},
    PlanFormat{"prg", "ACS-GPS program", ExportAcsGps, nullptr, nullptr, "Export to &ACS-GPS...",
               "ACS-GPS Files (*.prg)|*.prg|All Files (*.*)|*.*||", ".prg", PlanFolder::Remembered,
               kLastAcsGpsDirectoryKey, ProposeAcsGps},
    PlanFormat{"sfp", "Super Flight Planner plan", ExportSuperFlightPlanner,
               ImportSuperFlightPlanner, "Import from Super &Flight Planner...",
               "Export to Super &Flight Planner...", kSfpFilter, ".pln", PlanFolder::Current,
               nullptr, ProposeNothingForTwoRows},
    PlanFormat{"rc", "Radar Contact plan (.apl)", ExportRc, nullptr, nullptr,
               "Export to Radar &Contact...",
               "Radar Contact Plan Files (*.apl)|*.apl|All Files (*.*)|*.*||", ".apl",
               PlanFolder::Remembered, kLastRc99DirectoryKey, ProposeRc},
    PlanFormat{"fs", "Flight Simulator 2000/2002/2004 plan (.pln)", ExportFs, ImportFs,
               "Import from Flight Simulator &200x...", "Export to Flight Simulator &200x...",
               kFsFilter, ".pln", PlanFolder::Simulator, nullptr, ProposeFs},
    PlanFormat{"fgfp", "FlightGear route manager plan (.fgfp)", ExportFlightGearPlan,
               ImportFlightGearPlan, "Import from Flight&Gear...", "Export to Flight&Gear...",
               "FlightGear Route Files (*.fgfp)|*.fgfp|All Files (*.*)|*.*||", ".fgfp",
               PlanFolder::Current, nullptr, ProposeFlightGear},
};

} // namespace

// The table is a constant that lives as long as the program, so the span and pointers to its
// entries stay valid and may be kept.
std::span<const PlanFormat> PlanFormats() {
    return kFormats;
}

// The match is exact and minds case: "fs" is found, "FS" is not. The extension could not serve as
// the key, since kiv, kiv1, sfp and fs all use ".pln".
const PlanFormat* FindPlanFormat(std::string_view name) {
    for (const PlanFormat& format : kFormats)
        if (name == format.name) return &format;
    return nullptr;
}

std::string PlanFormatNames(bool writable) {
    std::string names;
    for (const PlanFormat& format : kFormats) {
        // With the present table, writable gives "kiv|txt|sbp|prg|sfp|rc|fs|fgfp" and otherwise
        // "kiv|kiv1|sfp|fs|fgfp".
        const bool offered = writable ? format.exporter != nullptr : format.importer != nullptr;
        if (!offered) continue;
        // The bar goes before each name but the first, so none is left over at either end.
        if (!names.empty()) names += '|';
        names += format.name;
    }
    return names;
}

} // namespace kiv
