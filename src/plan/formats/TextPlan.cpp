/*
 * Lays the plan out as a table in fixed-width text. TextPlanContents measures the columns over the
 * whole table first, then passes the same widths to AppendLine and AppendSeparator, which is what
 * keeps the lines aligned. A row between the ends is printed twice, as the "to" of one leg and the
 * "from" of the next. Export adds the two-row check and leaves the writing to PlanOutput.
 */
#include "plan/formats/TextPlan.h"

#include "database/KivDoc.h"
#include "database/RecordTexts.h"
#include "geo/Truncate.h"
#include "plan/PlanCellText.h"
#include "plan/PlanTable.h"
#include "plan/formats/PlanOutput.h"
#include "platform/CLocaleText.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace kiv {

namespace {

// The seven columns of every table, and an eighth with the airway of each
// leg when any leg follows one; a plan without airways keeps seven.
constexpr size_t kColumns = 8;
constexpr size_t kAirwayColumn = 7;
using Widths = std::array<size_t, kColumns>;
using Line = std::array<std::string, kColumns>;

const Line kFirstHeader = {"From", "ID", "Freq", "Course", "Distance", "ETE", "Fuel", "Airway"};
const Line kSecondHeader = {"To", "ID", "Freq", "Mag-Crs", "Total", "Total", "Total", ""};

bool AnyAirway(const PlanTable& table) {
    for (const PlanLeg& row : table.legs)
        if (!row.airway.empty()) return true;
    return false;
}

// Each column as wide as its longest cell and one blank; the course column
// keeps its width. A width of 0 leaves the column out.
Widths ColumnWidths(CKivDoc& doc, const PlanTable& table) {
    // The starting widths fit the headers with a blank after them, so a plan of short cells still
    // has aligned headings. Cells can widen a column but not narrow it: a location of 12
    // characters makes the first column 13.
    Widths widths = {9, 3, 5, 8, 9, 6, 6, 0};
    const auto grow = [&](size_t column, std::initializer_list<PlanColumn> cells) {
        for (int row = 0; row < table.RowCount(); ++row)
            for (PlanColumn cell : cells)
                widths[column] =
                    std::max(widths[column], GetCellText(doc, table, row, cell).size() + 1);
    };
    grow(0, {PlanColumn::Location});
    grow(1, {PlanColumn::Id});
    grow(2, {PlanColumn::Freq});
    grow(4, {PlanColumn::Dist, PlanColumn::TotalDist});
    grow(5, {PlanColumn::Ete, PlanColumn::TotalTime});
    grow(6, {PlanColumn::Fuel, PlanColumn::TotalFuel});
    // Without an airway the width stays 0, the mark by which the two Append functions skip the
    // column. With one, it starts at 7, the six letters of "Airway" and a blank.
    if (AnyAirway(table)) {
        widths[kAirwayColumn] = kFirstHeader[kAirwayColumn].size() + 1;
        for (const PlanLeg& row : table.legs)
            widths[kAirwayColumn] = std::max(widths[kAirwayColumn], row.airway.size() + 1);
    }
    return widths;
}

void AppendLine(std::string& out, const Line& cells, const Widths& widths) {
    for (size_t c = 0; c < kColumns; ++c) {
        if (widths[c] == 0) continue;
        out += cells[c];
        // A cell as long as its column or longer is neither cut nor padded. Testing first also
        // keeps the unsigned subtraction from wrapping.
        if (cells[c].size() < widths[c]) out.append(widths[c] - cells[c].size(), ' ');
    }
    out += '\n';
}

void AppendSeparator(std::string& out, const Widths& widths) {
    for (size_t width : widths) {
        if (width == 0) continue;
        // The dashes stop one short of the width to leave the blank between columns: a width of 9
        // gives 8 dashes. A width of 0 must not get here, since 0 - 1 wraps to a huge count.
        out.append(width - 1, '-');
        out += ' ';
    }
    out += '\n';
}

// The ID column names radios, airports and TOC/BOD rows; a GPS fix is "GPS".
std::string IdColumnText(CKivDoc& doc, const PlanTable& table, int row) {
    const int kind = table.KindOfRow(doc, row);
    // This leans on the numeric values of the kinds, so renumbering NavaidType would change which
    // rows show their ID. Kinds not named here leave the cell blank.
    if (kind < 5 || kind == static_cast<int>(NavaidType::Atis))
        return GetCellText(doc, table, row, PlanColumn::Id);
    if (kind == static_cast<int>(NavaidType::GpsFix)) return "GPS";
    return {};
}

std::string NameOfRow(const CKivDoc& doc, const PlanLeg& row) {
    // Dereferences the record without a test, so the row must have one. TextPlanContents calls
    // this after finding both end rows to be airports.
    return std::string(RecordName(*doc.RecordAt(row.kind)));
}

} // namespace

std::string TextPlanContents(CKivDoc& doc, const PlanTable& table) {
    std::string out;
    const int last = table.RowCount() - 1;
    // The title line needs airports at both ends. The test of last comes first, so an empty table
    // never reaches row 0 or legs.front().
    if (last >= 0 && IsAirportRecordRow(doc, table, 0) && IsAirportRecordRow(doc, table, last))
        out += NameOfRow(doc, table.legs.front()) + " to " + NameOfRow(doc, table.legs.back()) +
               "\n\n";
    const Widths widths = ColumnWidths(doc, table);
    AppendSeparator(out, widths);
    AppendLine(out, kFirstHeader, widths);
    AppendLine(out, kSecondHeader, widths);
    AppendSeparator(out, widths);
    const auto cell = [&](int row, PlanColumn column) {
        return GetCellText(doc, table, row, column);
    };
    CourseKeeper& keeper = doc.courseKeeper();
    for (int r = 1; r <= last; ++r) {
        const PlanLeg& from = table.legs[static_cast<size_t>(r - 1)];
        const PlanLeg& to = table.legs[static_cast<size_t>(r)];
        // Called for the course it leaves in the keeper, not for the distance. The keeper belongs
        // to the document, so lastCourse has to be read before another calculation replaces it.
        keeper.GreatCircleDistance(from.latitude, from.longitude, to.latitude, to.longitude, 0);
        const int trueCourse = TruncateToInt(keeper.lastCourse);
        // The "from" line takes place and frequency from row r - 1, but distance, time, fuel and
        // airway from row r, because a leg's figures are stored on the row it arrives at.
        AppendLine(out,
                   {cell(r - 1, PlanColumn::Location), IdColumnText(doc, table, r - 1),
                    cell(r - 1, PlanColumn::Freq), FormatCLocale("%d", trueCourse),
                    cell(r, PlanColumn::Dist), cell(r, PlanColumn::Ete), cell(r, PlanColumn::Fuel),
                    to.airway},
                   widths);
        // The "to" line pairs the arrival row with the running totals. Its airway cell is empty,
        // as the line above already names the airway.
        AppendLine(out,
                   {cell(r, PlanColumn::Location), IdColumnText(doc, table, r),
                    cell(r, PlanColumn::Freq), cell(r, PlanColumn::Head),
                    cell(r, PlanColumn::TotalDist), cell(r, PlanColumn::TotalTime),
                    cell(r, PlanColumn::TotalFuel), ""},
                   widths);
        AppendSeparator(out, widths);
    }
    out += '\n';
    return out;
}

bool WriteTextPlan(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    return WritePlanText(doc.notifier(), path, TextPlanContents(doc, table));
}

bool ExportTextPlan(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    return CheckTwoRows(doc.notifier(), table) && WriteTextPlan(doc, table, path);
}

} // namespace kiv
