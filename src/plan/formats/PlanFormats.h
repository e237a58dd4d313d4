#pragma once
// Every plan format the program reads or writes, by the short name batch
// commands know it by. A new format is one more entry in the table.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kiv {

class CKivDoc;
class FlightPlan;
class PlanTable;

// Writes the computed table; false when nothing was written (the user was told why).
using PlanExporter = bool (*)(CKivDoc& doc, const PlanTable& table, const std::string& path);
// Replaces the route by the plan read; false (route unchanged) when none was read.
using PlanImporter = bool (*)(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                              const std::string& path);

// Where a format's file dialog opens.
enum class PlanFolder {
    Current,    // where the dialog opens by itself
    Remembered, // the folder in kiv.ini [Plan] `folderKey`, rewritten by every choice
    Simulator,  // the simulators' plan folder (FsPlanFolder)
};

// Before the save dialog: the name it proposes (empty for none), or nothing
// when the plan cannot be written in the format (the user was told why).
using PlanExportProposal = std::optional<std::string> (*)(CKivDoc& doc, const PlanTable& table);

struct PlanFormat {
    const char* name; // "kiv", "txt", ...
    const char* description;
    PlanExporter exporter = nullptr; // nullptr: the format is only read
    PlanImporter importer = nullptr; // nullptr: the format is only written

    // The plan window's Import and Export items, in table order; a format
    // without the text has no item there (the own plan file is Open and Save).
    const char* importText = nullptr;
    const char* exportText = nullptr;
    // Its file dialog: "Description (*.ext)|*.ext|All Files (*.*)|*.*||", ".ext".
    const char* fileFilter = "";
    const char* extension = "";
    PlanFolder folder = PlanFolder::Current;
    const char* folderKey = nullptr;      // for PlanFolder::Remembered
    PlanExportProposal propose = nullptr; // nullptr: any plan, no name proposed
};

std::span<const PlanFormat> PlanFormats();
// nullptr when no format has that name.
const PlanFormat* FindPlanFormat(std::string_view name);
// "kiv|txt|...": the names of the formats that can be written (or read).
std::string PlanFormatNames(bool writable);

} // namespace kiv
