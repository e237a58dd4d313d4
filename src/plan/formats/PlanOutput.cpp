/*
 * Moves plan files to and from the disk and reports failures through the Notifier passed in, so
 * callers need just test the result. Text is handed to the binary writer after its line ends are
 * converted, so both kinds share one failure path. The remaining helpers are small checks and a
 * reset on the plan table.
 */
#include "plan/formats/PlanOutput.h"

#include "database/KivDoc.h"
#include "plan/PlanTable.h"
#include "plan/formats/PlanFormatTexts.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "platform/TextLines.h"

namespace kiv {

bool WritePlanBinary(Notifier& notifier, const std::string& path, std::string_view bytes) {
    std::string error;
    if (WriteFileAtomically(path, bytes, nullptr, &error)) return true;
    notifier.WriteFailed(path, error, MessageIcon::None);
    return false;
}

bool WritePlanText(Notifier& notifier, const std::string& path, std::string_view text) {
    return WritePlanBinary(notifier, path, ToCrLf(text));
}

std::optional<MappedFile> OpenPlanInput(Notifier& notifier, const std::string& path) {
    MappedFile file;
    if (!file.Open(path)) {
        notifier.Message(CouldNotOpenText(path));
        return std::nullopt;
    }
    return file;
}

bool CheckTwoRows(Notifier& notifier, const PlanTable& table) {
    if (table.RowCount() >= 2) return true;
    notifier.Message(kNeedTwoItemsText);
    return false;
}

void ForgetAlternateAirport(PlanTable& table) {
    // Assigning {} puts the field back to its default value.
    table.alternate = {};
}

bool IsAirportRecordRow(const CKivDoc& doc, const PlanTable& table, int row) {
    return table.KindOfRow(doc, row) == static_cast<int>(NavaidType::Airport);
}

} // namespace kiv
