#pragma once
// How the plan formats reach the disk: whole files written atomically (text
// with CR LF), read whole. A read that fails says "Could not open %s"; a
// write that fails says what failed ("Could not write %s: No space left on
// device").

#include "platform/MappedFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

class CKivDoc;
class Notifier;
class PlanTable;

// False, after the message, when the file cannot be written; an old file
// of that name is then left as it was.
bool WritePlanBinary(Notifier& notifier, const std::string& path, std::string_view bytes);
// The same for text: every "\n" goes down as CR LF.
bool WritePlanText(Notifier& notifier, const std::string& path, std::string_view text);

// The file mapped for reading, or nothing after the message.
std::optional<MappedFile> OpenPlanInput(Notifier& notifier, const std::string& path);

// The exports that need two rows say so when the table has fewer.
bool CheckTwoRows(Notifier& notifier, const PlanTable& table);
// Opening or importing a plan drops the alternate airport of the one before.
void ForgetAlternateAirport(PlanTable& table);
// The row is an Airport record (a runway is not).
bool IsAirportRecordRow(const CKivDoc& doc, const PlanTable& table, int row);

} // namespace kiv
