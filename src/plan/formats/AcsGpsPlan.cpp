/*
 * Turns the plan table into ACS-GPS program text and writes it to a file. AcsGpsContents walks the
 * rows once, picks the name and description lines by the kind of row, and lets AcsGpsCoordinate
 * format both positions. ExportAcsGps hands the finished text to the shared plan writer.
 */
#include "plan/formats/AcsGpsPlan.h"

#include "database/KivDoc.h"
#include "plan/PlanCellText.h"
#include "plan/PlanTable.h"
#include "plan/formats/PlanOutput.h"
#include "platform/CLocaleText.h"

#include <cmath>

namespace kiv {

std::string ProposedAcsGpsName(CKivDoc& doc, const PlanTable& table) {
    if (table.RowCount() < 2) return {};
    const std::string first = GetCellText(doc, table, 0, PlanColumn::Id);
    const std::string last = GetCellText(doc, table, table.RowCount() - 1, PlanColumn::Id);
    if (first.empty() || last.empty()) return {};
    return first + "-" + last;
}

// Splits off the whole degrees, then scales the rest to minutes: -122.31 with 'E' and 'W' gives
// 122 and 0.31 * 60 = 18.6, so "W 122* 18.60m". Zero takes the positive letter.
std::string AcsGpsCoordinate(double degrees, char positive, char negative) {
    const double magnitude = std::fabs(degrees);
    int whole = static_cast<int>(magnitude);
    double minutes = (magnitude - whole) * 60;
    // Minutes that would print as 60.00 belong to the next degree.
    if (minutes >= 59.995) {
        minutes = 0;
        ++whole;
    }
    // The width of 5 pads minutes below 10 with a blank, so 5.5 prints as " 5.50".
    return FormatCLocale("%c %d* %5.2fm\n", degrees < 0 ? negative : positive, whole, minutes);
}

std::string AcsGpsContents(CKivDoc& doc, const PlanTable& table) {
    std::string out;
    for (int row = 0; row < table.RowCount(); ++row) {
        const PlanLeg& leg = table.legs[static_cast<size_t>(row)];
        const std::string id = GetCellText(doc, table, row, PlanColumn::Id);
        const std::string type = GetCellText(doc, table, row, PlanColumn::Type);
        const std::string location = GetCellText(doc, table, row, PlanColumn::Location);
        const int kind = table.KindOfRow(doc, row);
        if (IsPseudoRow(leg)) {
            out += type + "\n" + type + " " + id + "\n";
        } else if (kind == static_cast<int>(NavaidType::Vor) ||
                   kind == static_cast<int>(NavaidType::Ndb)) {
            // Only VOR and NDB rows carry a frequency after the location.
            out +=
                id + "\n" + location + " " + GetCellText(doc, table, row, PlanColumn::Freq) + "\n";
        } else {
            out += id + "\n" + location + "\n";
        }
        // Longitude comes before latitude in this format.
        out += AcsGpsCoordinate(leg.longitude, 'E', 'W');
        out += AcsGpsCoordinate(leg.latitude, 'N', 'S');
        out += "\n";
    }
    return out;
}

bool ExportAcsGps(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    return WritePlanText(doc.notifier(), path, AcsGpsContents(doc, table));
}

} // namespace kiv
