/*
 * Turns the plan table into printable pages in three steps. BuildPrintedLegs makes the two text
 * lines of each leg from neighbouring rows, PrintColumnWidths measures those texts and the
 * headers, and LayOutPlanPages places texts and rules at coordinates page by page. The widths
 * passed to the last step must include the column padding, because it is subtracted again to size
 * the short header rules. Texts come from GetCellText, except the true course, which is computed
 * from the rows' positions.
 */
#include "plan/PlanPrintLayout.h"

#include "database/KivDoc.h"
#include "geo/Geodesy.h"
#include "geo/Truncate.h"
#include "plan/PlanCellText.h"
#include "plan/PlanPrintConstants.h"
#include "plan/PlanTable.h"
#include "platform/CLocaleText.h"

#include <algorithm>
#include <cstdlib>

namespace kiv {

namespace {

// Indexes the header arrays, the widths and both lines of a PrintedLeg, so a change of order has
// to be made in the arrays below as well.
enum Column { kFrom, kFromId, kTo, kToId, kCourse, kMagCourse, kDistance, kEte, kFuel };

constexpr std::array<const char*, kPrintColumnCount> kHeader1 = {
    "From", "ID", "To", "ID", "Course", "Mag Crs", "Distance", "ETE", "Fuel"};
constexpr std::array<const char*, kPrintColumnCount> kHeader2 = {
    "", "Freq", "", "Freq", "(recip)", "(recip)", "Total", "Total", "Total"};

// The columns whose headers are a pair of words with a short rule under the first.
constexpr std::array<bool, kPrintColumnCount> kRuledHeader = {false, true, false, true, false,
                                                              false, true, true,  true};

std::string Cell(CKivDoc& doc, const PlanTable& table, int row, PlanColumn column) {
    return GetCellText(doc, table, row, column);
}

// The two lines of an ID column for one row.
void IdLines(CKivDoc& doc, const PlanTable& table, int row, std::string& line1,
             std::string& line2) {
    const int kind = table.KindOfRow(doc, row);
    const auto type = static_cast<NavaidType>(kind);
    // TOC and BOD rows pass the first test too, their kinds being negative. Their Id cell, the
    // altitude, goes on line one, and as they fail kind > 0 line two stays empty. A kind that
    // meets neither this test nor the GPS fix one leaves both lines empty.
    if (kind < static_cast<int>(NavaidType::InnerMarker) || type == NavaidType::Atis) {
        line1 = Cell(doc, table, row, PlanColumn::Id);
        if (type == NavaidType::Airport || type == NavaidType::Runway)
            line2 = Cell(doc, table, row, PlanColumn::Alt) + "ft";
        else if (kind > 0)
            line2 = Cell(doc, table, row, PlanColumn::Freq);
    } else if (type == NavaidType::GpsFix) {
        // A fix has no frequency to show, so its ident moves to the second line under a fixed
        // label.
        line1 = "GPS";
        line2 = Cell(doc, table, row, PlanColumn::Id);
    }
}

std::string CourseText(int course) {
    // The leading blank takes the place of the parenthesis in the reciprocal printed below.
    return FormatCLocale(" %d", course);
}
std::string ReciprocalText(int course) {
    return FormatCLocale("(%d)", ReciprocalCourse(course));
}

bool IsOneOf(NavaidType type, std::initializer_list<NavaidType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

std::string_view PrintHeaderLine1(int column) {
    // at() throws std::out_of_range for a column outside 0..8. The view points at a string
    // literal, so it stays valid.
    return kHeader1.at(static_cast<size_t>(column));
}
std::string_view PrintHeaderLine2(int column) {
    return kHeader2.at(static_cast<size_t>(column));
}

int ReciprocalCourse(int course) {
    // Courses from 0 to 359 stay in that range: 179 gives 359 and 180 gives 0. A course of 360
    // gives 180.
    return course < 180 ? course + 180 : course - 180;
}

std::vector<PrintedLeg> BuildPrintedLegs(CKivDoc& doc, const PlanTable& table) {
    std::vector<PrintedLeg> legs;
    // Starting at 1 gives every leg a row before it: five rows make four legs, and none or one row
    // makes no legs.
    for (int r = 1; r < table.RowCount(); ++r) {
        const PlanLeg& from = table.legs[static_cast<size_t>(r - 1)];
        const PlanLeg& to = table.legs[static_cast<size_t>(r)];
        PrintedLeg leg;
        leg.line1[kFrom] = Cell(doc, table, r - 1, PlanColumn::Location);
        IdLines(doc, table, r - 1, leg.line1[kFromId], leg.line2[kFromId]);
        leg.line1[kTo] = Cell(doc, table, r, PlanColumn::Location);
        IdLines(doc, table, r, leg.line1[kToId], leg.line2[kToId]);
        const double trueCourse =
            GreatCircleDistanceAndCourse(from.latitude, from.longitude, to.latitude, to.longitude)
                .course;
        // Rounded to whole degrees without wrapping, so 359.6 becomes 360, printed with 180 below
        // it.
        const int course = TruncateToInt(trueCourse + 0.5);
        leg.line1[kCourse] = CourseText(course);
        leg.line2[kCourse] = ReciprocalText(course);
        // The Head cell holds nothing but the "%3.0f" of the heading.
        const int magnetic = std::atoi(Cell(doc, table, r, PlanColumn::Head).c_str());
        leg.line1[kMagCourse] = CourseText(magnetic);
        leg.line2[kMagCourse] = ReciprocalText(magnetic);
        leg.line1[kDistance] = Cell(doc, table, r, PlanColumn::Dist);
        leg.line2[kDistance] = Cell(doc, table, r, PlanColumn::TotalDist);
        leg.line1[kEte] = Cell(doc, table, r, PlanColumn::Ete);
        leg.line2[kEte] = Cell(doc, table, r, PlanColumn::TotalTime);
        leg.line1[kFuel] = Cell(doc, table, r, PlanColumn::Fuel);
        leg.line2[kFuel] = Cell(doc, table, r, PlanColumn::TotalFuel);
        legs.push_back(std::move(leg));
    }
    return legs;
}

std::array<int, kPrintColumnCount> PrintColumnWidths(CKivDoc& doc, const PlanTable& table,
                                                     const std::vector<PrintedLeg>& legs,
                                                     const MeasureText& measure) {
    // Starts at zero throughout, so a column's width is the widest text taken so far.
    std::array<int, kPrintColumnCount> widest{};
    const auto take = [&](int column, std::string_view text) {
        if (text.empty()) return;
        int& w = widest[static_cast<size_t>(column)];
        w = std::max(w, measure(text));
    };
    for (int c = 0; c < kPrintColumnCount; ++c) {
        take(c, PrintHeaderLine1(c));
        take(c, PrintHeaderLine2(c));
    }
    using enum NavaidType;
    // Each row is measured for both the From and the To columns, although the first row is printed
    // only as a From and the last only as a To. This loop therefore widens the two sides alike.
    for (int row = 0; row < table.RowCount(); ++row) {
        const auto type = static_cast<NavaidType>(table.KindOfRow(doc, row));
        std::string location = Cell(doc, table, row, PlanColumn::Location);
        if (type == Ils) location += "ILS - ";
        take(kFrom, location);
        take(kTo, location);
        if (IsOneOf(type, {Ndb, Ils, Vor, Airport, Runway})) {
            const std::string id = Cell(doc, table, row, PlanColumn::Id);
            take(kFromId, id);
            take(kToId, id);
        }
        if (IsOneOf(type, {Ndb, Ils, Vor, Atis})) {
            const std::string freq = Cell(doc, table, row, PlanColumn::Freq);
            take(kFromId, freq);
            take(kToId, freq);
        }
        // The bare heading lacks the blank and the parentheses of the printed courses; those are
        // measured with the legs further down.
        const std::string head = Cell(doc, table, row, PlanColumn::Head);
        take(kCourse, head);
        take(kMagCourse, head);
        take(kDistance, Cell(doc, table, row, PlanColumn::Dist));
        take(kDistance, Cell(doc, table, row, PlanColumn::TotalDist));
        take(kEte, Cell(doc, table, row, PlanColumn::Ete));
        take(kEte, Cell(doc, table, row, PlanColumn::TotalTime));
        take(kFuel, Cell(doc, table, row, PlanColumn::Fuel));
        take(kFuel, Cell(doc, table, row, PlanColumn::TotalFuel));
    }
    // What is printed must fit its column too: a GPS fix's ident or a TOC's
    // altitude under "Freq" would otherwise run into the next column.
    for (const PrintedLeg& leg : legs)
        for (int c = 0; c < kPrintColumnCount; ++c) {
            take(c, leg.line1[static_cast<size_t>(c)]);
            take(c, leg.line2[static_cast<size_t>(c)]);
        }
    // Added once, after all the measuring, so that it never takes part in the comparisons.
    for (int& w : widest) w += kPrintColumnPadding;
    return widest;
}

std::vector<PrintedPage> LayOutPlanPages(const std::vector<PrintedLeg>& legs,
                                         const std::array<int, kPrintColumnCount>& widths,
                                         int lineHeight, int pageHeight) {
    const int h = lineHeight;
    // One more entry than there are columns: x[c] is where column c's text starts, and the last
    // entry is the right edge of the frame.
    std::array<int, kPrintColumnCount + 1> x{};
    x[0] = kPrintLeftMargin;
    for (size_t c = 0; c < kPrintColumnCount; ++c) x[c + 1] = x[c] + widths[c];
    const int right = x[kPrintColumnCount];
    // With a line height of 200 this is 380. The header rule lies at -420, the first leg's text at
    // -440, its rule at -820 and the next leg's text at -840, so a leg takes 400 units.
    const int rowPitch = 2 * h - kPrintRuleGap; // from a row's first line to its rule
    const int headerRule = -2 * h - kPrintHeaderGap;

    std::vector<PrintedPage> pages;
    size_t next = 0;
    // The body runs at least once, so a plan without legs still gives one page with the header and
    // its frame.
    do {
        PrintedPage page;
        page.firstLeg = static_cast<int>(next);
        for (size_t c = 0; c < kPrintColumnCount; ++c) {
            const int column = static_cast<int>(c);
            page.texts.push_back({x[c], 0, std::string(PrintHeaderLine1(column))});
            if (!PrintHeaderLine2(column).empty())
                page.texts.push_back(
                    {x[c], -kPrintHeaderGap - h, std::string(PrintHeaderLine2(column))});
            // Between the two header words, as wide as the column's text.
            if (kRuledHeader[c]) {
                // Midway in the gap between the header lines: at a line height of 200 the first
                // ends at -200, the second starts at -220 and the rule is at -210.
                const int y = -h - kPrintHeaderGap / 2;
                page.lines.push_back({x[c], y, x[c + 1] - kPrintColumnPadding, y});
            }
        }
        int y = -2 * h - 2 * kPrintRuleGap;
        // The vertical lines end here when the page gets no leg.
        int lastRule = headerRule;
        while (next < legs.size()) {
            const PrintedLeg& leg = legs[next];
            for (size_t c = 0; c < kPrintColumnCount; ++c) {
                if (!leg.line1[c].empty()) page.texts.push_back({x[c], y, leg.line1[c]});
                if (!leg.line2[c].empty()) page.texts.push_back({x[c], y - h, leg.line2[c]});
            }
            y -= rowPitch;
            page.lines.push_back({0, y, right, y});
            lastRule = y;
            y -= kPrintRuleGap;
            // Counted before the test for room, so each page with legs left takes at least one and
            // the outer loop ends even when the page height is too small. At a line height of 200
            // and a page height of 2000, three legs fit: the fourth's rule would be at -2020.
            ++next;
            // The next leg goes on this page only when it fits whole, its rule included.
            if (y - rowPitch < -pageHeight) break;
        }
        // One past the last leg placed, which is also the firstLeg of the following page.
        page.lastLeg = static_cast<int>(next);
        // The frame: the outer edges, the column boundaries a margin
        // left of each column's text, the top and the rule under the header.
        page.lines.push_back({0, 0, 0, lastRule});
        // Starts at 1 because the left edge is drawn just above and the right edge just below.
        for (size_t c = 1; c < kPrintColumnCount; ++c)
            page.lines.push_back({x[c] - kPrintLeftMargin, 0, x[c] - kPrintLeftMargin, lastRule});
        page.lines.push_back({right, 0, right, lastRule});
        page.lines.push_back({0, 0, right, 0});
        page.lines.push_back({0, headerRule, right, headerRule});
        pages.push_back(std::move(page));
    } while (next < legs.size());
    return pages;
}

} // namespace kiv
