#include "plan/PlanPrintLayout.h"

#include "PlanFixture.h"
#include "plan/PlanCellText.h"
#include "plan/PlanPrintConstants.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// Every character a hundred units wide: widths that can be worked out by hand.
int HundredPerChar(std::string_view text) {
    return static_cast<int>(text.size()) * 100;
}

class PlanPrintLayoutTest : public PlanFixture {
protected:
    // Two airports with a VOR, a GPS fix and an NDB between them, flown
    // east and then south-east: the climb puts a TOC row in.
    void MakeMixedPlan() {
        departure = AddFreq(NavaidType::Airport, 47.0, -123.0, 130, "", "DEPARTURE FIELD", 0);
        vor = AddFreq(NavaidType::Vor, 47.0, -121.0, 0, "SEA", "SEATTLE", 116.8);
        fix = AddFreq(NavaidType::GpsFix, 47.0, -120.0, 0, "7", "FIX SEVEN", 0);
        ndb = AddFreq(NavaidType::Ndb, 46.0, -120.0, 0, "NB", "BEACON", 385.5);
        arrival = AddFreq(NavaidType::Airport, 45.0, -118.0, 300, "", "ARRIVAL FIELD", 0);
        SetRoute({departure, vor, fix, ndb, arrival});
        Recompute();
    }
    int AddFreq(NavaidType type, double lat, double lon, int altitude, const std::string& ident,
                const std::string& name, double frequency) {
        doc.AddRecord(type, lat, lon, altitude, frequency, ident, name, 0, 0, 0, "");
        const int index = static_cast<int>(doc.records.size()) - 1;
        doc.IndexNewRecord(index);
        return index;
    }
    int RowOfRecord(int record) const {
        for (int r = 0; r < table.RowCount(); ++r)
            if (Row(r).kind == record) return r;
        return -1;
    }
    std::string Cell(int row, PlanColumn column) { return GetCellText(doc, table, row, column); }

    int departure = -1, vor = -1, fix = -1, ndb = -1, arrival = -1;
};

TEST_F(PlanPrintLayoutTest, ReciprocalCourses) {
    const std::pair<int, int> cases[] = {{270, 90}, {90, 270},  {0, 180},  {179, 359},
                                         {180, 0},  {359, 179}, {360, 180}};
    for (const auto& [course, reciprocal] : cases)
        EXPECT_EQ(ReciprocalCourse(course), reciprocal) << course;
}

TEST_F(PlanPrintLayoutTest, EachLegPrintsItsEndsCoursesAndTheEndRowsCells) {
    MakeMixedPlan();
    const int toc = RowOfRecord(kTopOfClimbRow);
    ASSERT_GT(toc, 0) << "the climb needs a TOC row";
    const std::vector<PrintedLeg> legs = BuildPrintedLegs(doc, table);
    ASSERT_EQ(static_cast<int>(legs.size()), table.RowCount() - 1);

    for (int r = 1; r < table.RowCount(); ++r) {
        const PrintedLeg& leg = legs[static_cast<size_t>(r - 1)];
        SCOPED_TRACE(r);
        EXPECT_EQ(leg.line1[0], Cell(r - 1, PlanColumn::Location));
        EXPECT_EQ(leg.line1[2], Cell(r, PlanColumn::Location));
        // The start's ID column of one leg is the end's of the one before.
        if (r > 1) {
            EXPECT_EQ(leg.line1[1], legs[static_cast<size_t>(r - 2)].line1[3]);
            EXPECT_EQ(leg.line2[1], legs[static_cast<size_t>(r - 2)].line2[3]);
        }
        const int head = std::stoi(Cell(r, PlanColumn::Head));
        EXPECT_EQ(leg.line1[5], " " + std::to_string(head));
        EXPECT_EQ(leg.line2[5], "(" + std::to_string(ReciprocalCourse(head)) + ")");
        EXPECT_EQ(leg.line1[6], Cell(r, PlanColumn::Dist));
        EXPECT_EQ(leg.line2[6], Cell(r, PlanColumn::TotalDist));
        EXPECT_EQ(leg.line1[7], Cell(r, PlanColumn::Ete));
        EXPECT_EQ(leg.line2[7], Cell(r, PlanColumn::TotalTime));
        EXPECT_EQ(leg.line1[8], Cell(r, PlanColumn::Fuel));
        EXPECT_EQ(leg.line2[8], Cell(r, PlanColumn::TotalFuel));
    }

    // The ID columns by kind of row: a TOC shows its altitude, an airport
    // its elevation, a radio its frequency, a GPS fix "GPS" over its number.
    const auto endOf = [&](int row) { return legs[static_cast<size_t>(row - 1)]; };
    EXPECT_EQ(endOf(toc).line1[3], "9000ft");
    EXPECT_EQ(endOf(toc).line2[3], "");
    EXPECT_EQ(legs.front().line2[1], Cell(0, PlanColumn::Alt) + "ft");
    EXPECT_EQ(legs.front().line2[1], "427ft"); // 130 m
    EXPECT_EQ(endOf(RowOfRecord(vor)).line1[3], "SEA");
    EXPECT_EQ(endOf(RowOfRecord(vor)).line2[3], "116.80");
    EXPECT_EQ(endOf(RowOfRecord(fix)).line1[3], "GPS");
    EXPECT_EQ(endOf(RowOfRecord(fix)).line2[3], "7");
    EXPECT_EQ(endOf(RowOfRecord(ndb)).line2[3], "385.50");
    EXPECT_EQ(legs.back().line2[3], "984ft"); // 300 m

    // The true course is computed afresh: due east along 47 N from the VOR
    // (89.6 at the start of the great circle), due south from the fix.
    const PrintedLeg& east = endOf(RowOfRecord(fix));
    EXPECT_EQ(east.line1[4], " 90");
    EXPECT_EQ(east.line2[4], "(270)");
    const PrintedLeg& south = endOf(RowOfRecord(ndb));
    EXPECT_EQ(south.line1[4], " 180");
    EXPECT_EQ(south.line2[4], "(0)");
}

TEST_F(PlanPrintLayoutTest, ColumnsAreAsWideAsTheirWidestTextAndATenthOfAnInch) {
    MakeMixedPlan();
    const std::vector<PrintedLeg> legs = BuildPrintedLegs(doc, table);
    const auto widths = PrintColumnWidths(doc, table, legs, HundredPerChar);
    // "beginning of descent" is the longest location (20 characters).
    ASSERT_GT(RowOfRecord(kBeginDescentRow), 0);
    EXPECT_EQ(widths[0], 2000 + kPrintColumnPadding);
    EXPECT_EQ(widths[2], widths[0]);
    // "9000ft" under "Freq" is the widest thing an ID column prints.
    EXPECT_EQ(widths[1], 600 + kPrintColumnPadding);
    EXPECT_EQ(widths[3], widths[1]);
    // Headers: "(recip)" twice, "Distance"; "Total" beats "ETE" and "Fuel".
    EXPECT_EQ(widths[4], 700 + kPrintColumnPadding);
    EXPECT_EQ(widths[5], 700 + kPrintColumnPadding);
    EXPECT_EQ(widths[6], 800 + kPrintColumnPadding);
    EXPECT_EQ(widths[7], 500 + kPrintColumnPadding);
    EXPECT_EQ(widths[8], 500 + kPrintColumnPadding);

    // An ILS is measured with "ILS - " once more, as it always was.
    const int ils = AddFreq(NavaidType::Ils, 45.1, -118.1, 0, "IARR", "RWY 09 APPROACH", 110.3);
    plan.planRoute.insert(plan.planRoute.end() - 1, ils);
    Recompute();
    const auto wider = PrintColumnWidths(doc, table, BuildPrintedLegs(doc, table), HundredPerChar);
    EXPECT_EQ(wider[0], 2700 + kPrintColumnPadding); // "ILS - RWY 09 APPROACH" + "ILS - "
}

TEST_F(PlanPrintLayoutTest, ALongPlanRunsOnToPagesThatRepeatTheHeader) {
    std::vector<int32_t> route;
    for (int i = 0; i < 40; ++i)
        route.push_back(AddFreq(NavaidType::Vor, 40.0 + i * 0.2, 10.0, 0, "V" + std::to_string(i),
                                "VOR " + std::to_string(i), 112.0));
    plan.planRoute = route;
    Recompute();
    const std::vector<PrintedLeg> legs = BuildPrintedLegs(doc, table);
    ASSERT_EQ(legs.size(), 39u);
    const auto widths = PrintColumnWidths(doc, table, legs, HundredPerChar);
    const int h = 230;
    const int pageHeight = 10 * kPrintUnitsPerInch;
    const std::vector<PrintedPage> pages = LayOutPlanPages(legs, widths, h, pageHeight);
    ASSERT_GE(pages.size(), 2u);

    int next = 0;
    for (const PrintedPage& page : pages) {
        SCOPED_TRACE(next);
        EXPECT_EQ(page.firstLeg, next);
        EXPECT_GT(page.lastLeg, page.firstLeg);
        next = page.lastLeg;
        // The header on every page, line 1 at the top and line 2 below it.
        const auto at = [&](const char* text, int x, int y) {
            return std::any_of(page.texts.begin(), page.texts.end(), [&](const PrintedText& t) {
                return t.text == text && t.x == x && t.y == y;
            });
        };
        EXPECT_TRUE(at("From", kPrintLeftMargin, 0));
        EXPECT_TRUE(at("(recip)", kPrintLeftMargin + widths[0] + widths[1] + widths[2] + widths[3],
                       -20 - h));
        // The first leg of the page right under the header, at -2h - 40.
        EXPECT_TRUE(at(legs[static_cast<size_t>(page.firstLeg)].line1[0].c_str(), kPrintLeftMargin,
                       -2 * h - 40));
        // Everything on the paper.
        for (const PrintedText& t : page.texts) EXPECT_GE(t.y - 2 * h, -pageHeight - h) << t.text;
        for (const PrintedLine& l : page.lines) {
            EXPECT_GE(std::min(l.y1, l.y2), -pageHeight);
            EXPECT_LE(std::max(l.y1, l.y2), 0);
        }
        // A full page: one row more would not have fitted.
        if (page.lastLeg < static_cast<int>(legs.size())) {
            const int rows = page.lastLeg - page.firstLeg;
            const int nextRowTop = -2 * h - 40 - rows * 2 * h;
            EXPECT_LT(nextRowTop - (2 * h - 20), -pageHeight);
        }
    }
    EXPECT_EQ(next, 39);
}

TEST_F(PlanPrintLayoutTest, TwoWaypointsPrintOneLegOnOnePageInsideItsFrame) {
    const int a = AddFreq(NavaidType::Vor, 10, 10, 0, "AAA", "ALPHA", 112.1);
    const int b = AddFreq(NavaidType::Vor, 10, 11, 0, "BBB", "BRAVO", 113.2);
    SetRoute({a, b});
    Recompute();
    const std::vector<PrintedLeg> legs = BuildPrintedLegs(doc, table);
    ASSERT_EQ(legs.size(), 1u);
    const auto widths = PrintColumnWidths(doc, table, legs, HundredPerChar);
    const std::vector<PrintedPage> pages = LayOutPlanPages(legs, widths, 230, 14000);
    ASSERT_EQ(pages.size(), 1u);
    int right = kPrintLeftMargin;
    for (int w : widths) right += w;
    // The row's rule at -2h - 40 - (2h - 20); the frame's verticals reach it.
    const int rule = -2 * 230 - 40 - (2 * 230 - 20);
    int verticals = 0;
    bool rowRule = false;
    for (const PrintedLine& l : pages[0].lines) {
        if (l.x1 == l.x2 && l.y1 == 0 && l.y2 == rule) ++verticals;
        if (l.y1 == rule && l.y2 == rule && l.x1 == 0 && l.x2 == right) rowRule = true;
    }
    EXPECT_EQ(verticals, 10); // both edges and the eight boundaries
    EXPECT_TRUE(rowRule);
}

} // namespace
} // namespace kiv
