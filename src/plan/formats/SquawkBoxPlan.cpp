/*
 * Turns the plan table into SquawkBox text, built whole in memory before WritePlanText gets it. An
 * export passes CheckSquawkBoxPlan first, so a refused plan writes nothing. The header line comes
 * first, then a line for each row it does not already cover, then a blank line. A row holds the
 * course of the leg that ends there, so a line looks one row ahead for what changes after it.
 */
#include "plan/formats/SquawkBoxPlan.h"

#include "database/KivDoc.h"
#include "geo/Truncate.h"
#include "plan/PlanCellText.h"
#include "plan/PlanTable.h"
#include "plan/formats/PlanFormatTexts.h"
#include "plan/formats/PlanOutput.h"
#include "platform/CLocaleText.h"

#include <string_view>

namespace kiv {

namespace {

std::string KindPrefix(std::string_view type) {
    if (type == "VOR") return "V:";
    if (type == "NDB") return "N:";
    if (type == "Waypoint") return "I:";
    if (type == "Airport") return "A:";
    return "X:";
}

// A course as written; 0 would read as "no change", so due north is 360.
std::string CourseField(double course) {
    // Tested after rounding, so 0.3 and -0.2 both become 360, just as 359.7 does.
    std::string text = FormatCLocale("%0.0lf", course);
    return text == "0" || text == "-0" ? "360" : text;
}

// An altitude, or "0" when it is the one the aircraft is at already.
std::string AltitudeField(double altitude, double before) {
    // Compared without fractions: 5000.9 after 5000.2 is no change. With rows at 3000, 8000 and
    // 8000, the middle one writes 8000 for itself and 0 for what follows.
    return TruncateToInt(altitude) == TruncateToInt(before) ? "0"
                                                            : FormatCLocale("%0.0lf", altitude);
}

} // namespace

std::string SquawkBoxContents(CKivDoc& doc, const PlanTable& table) {
    const int last = table.RowCount() - 1;
    if (last < 0) return "\n";
    const auto cell = [&](int row, PlanColumn column) {
        return GetCellText(doc, table, row, column);
    };
    const auto nameOf = [&](int row) {
        std::string id = cell(row, PlanColumn::Id);
        return id.empty() ? cell(row, PlanColumn::Location) : id;
    };
    const auto leg = [&](int row) -> const PlanLeg& {
        return table.legs[static_cast<size_t>(row)];
    };
    const int cruiseSpeed = table.profile.cruiseSpeed;

    std::string out =
        nameOf(0) + ":" + nameOf(last) + ":" + FormatCLocale("%d", cruiseSpeed) + "\n";
    for (int r = 0; r <= last; ++r) {
        const std::string type = cell(r, PlanColumn::Type);
        const std::string id = cell(r, PlanColumn::Id);
        const bool airport = type == "Airport";
        // An end airport with an ID is already in the header. One without still gets a line, under
        // its location.
        if ((r == 0 || r == last) && airport && !id.empty()) continue;
        out += KindPrefix(type);
        out += (airport ? nameOf(r) : id) + ":";
        out += FormatCLocale("%lf:%lf:", leg(r).latitude, leg(r).longitude);
        // The first row has no row before it, so its values are written in full. It reads row 1,
        // so a table that gets here must have two rows.
        if (r == 0) {
            out +=
                FormatCLocale("%d:%0.0lf:%0.0lf:", cruiseSpeed, leg(0).altitude, leg(1).altitude);
            out += CourseField(leg(1).course) + "\n";
            continue;
        }
        out += "0:" + AltitudeField(leg(r).altitude, leg(r - 1).altitude) + ":";
        if (r == last) {
            out += "0:0\n";
            continue;
        }
        out += AltitudeField(leg(r + 1).altitude, leg(r).altitude) + ":";
        // Courses are compared with their fractions, unlike altitudes: going from 90.1 to 90.4
        // writes 90, not 0.
        out += (leg(r + 1).course != leg(r).course ? CourseField(leg(r + 1).course) : "0") + "\n";
    }
    out += "\n";
    return out;
}

bool CheckSquawkBoxPlan(CKivDoc& doc, const PlanTable& table) {
    if (!CheckTwoRows(doc.notifier(), table)) return false;
    if (!IsAirportRecordRow(doc, table, 0) ||
        !IsAirportRecordRow(doc, table, table.RowCount() - 1)) {
        doc.notifier().Message(kEndsMustBeAirportsText);
        return false;
    }
    return true;
}

bool ExportSquawkBox(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    if (!CheckSquawkBoxPlan(doc, table)) return false;
    return WritePlanText(doc.notifier(), path, SquawkBoxContents(doc, table));
}

} // namespace kiv
