#pragma once
// Every plan format the program reads or writes, by the short name batch
// commands know it by. A new format is one more entry in the table.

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

struct PlanFormat {
    const char* name; // "kiv", "txt", ...
    const char* description;
    PlanExporter exporter = nullptr; // nullptr: the format is only read
    PlanImporter importer = nullptr; // nullptr: the format is only written
};

std::span<const PlanFormat> PlanFormats();
// nullptr when no format has that name.
const PlanFormat* FindPlanFormat(std::string_view name);
// "kiv|txt|...": the names of the formats that can be written (or read).
std::string PlanFormatNames(bool writable);

} // namespace kiv
